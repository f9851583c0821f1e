#pragma once

#include "platform/filepicker.h"

// The desktop's Open and Save dialogs through QFileDialog.
class QtFilePicker : public FilePicker
{
public:
    std::optional<QStringList> pickFiles(const FileDialogRequest& request) override;
};
