#pragma once

#include "documents/documentform.h"
#include "documents/documentnames.h"
#include "documents/formtable.h"
#include "platform/filepicker.h"
#include "platform/messageboxes.h"
#include "support/fakes.h"

#include <QPoint>
#include <QStringList>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

// The mouse button the document forms drag fields and bands with.
inline constexpr int kLeft = DocumentForm::kLeftButton;

// Message boxes that record what they showed and answer input boxes from a script.

class RecordingBoxes : public MessageBoxes
{
public:
    struct Shown {
        QString text;
        Icon icon;
        QString title;
    };
    struct Asked {
        QString prompt;
        QString title;
        QString defaultText;
    };

    Answer show(const QString& text, Buttons, Icon icon, const QString& title = {}) override
    {
        shown.push_back({text, icon, title});
        if (whileShown)
            whileShown();
        return Answer::Ok;
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}) override
    {
        asked.push_back({prompt, title, defaultText});
        if (answers.empty())
            return {};
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Shown> shown;
    std::vector<Asked> asked;
    std::deque<QString> answers;
    std::function<void()> whileShown; // runs while each box is up
};

// A file dialog that answers with a set path, or cancels when there is none.
class ScriptedFilePicker : public FilePicker
{
public:
    std::optional<QStringList> pickFiles(const FileDialogRequest& request) override
    {
        requests.push_back(request);
        if (answer.isEmpty())
            return std::nullopt;
        return QStringList{answer};
    }

    QString answer;
    std::vector<FileDialogRequest> requests;
};

// A document form whose client area stands at (1000, 500) on the screen, with the pointer
// placed relative to a field: hover(field, x, y) is the pixel (x, y) of that field.
class FormFixture
{
public:
    static constexpr int kScreenX = 1000;
    static constexpr int kScreenY = 500;

    explicit FormFixture(FormTable table) : form(std::move(table)) { form.DefineCursores(); }

    int index(QStringView name) const { return form.table().indexOf(name); }

    QPoint origin(QStringView name) const
    {
        const DocumentField& f = form.field(name);
        return QPoint(kScreenX + int(f.left), kScreenY + int(f.top));
    }

    // The pointer over field name at its own pixel (x, y); the field's place as it is now.
    void hover(QStringView name, int x, int y, int button = 0)
    {
        const QPoint o = origin(name);
        form.fieldMouseMove(index(name), button, o + QPoint(x, y), o);
    }

    // A move that the field under the pointer still receives while the pointer is elsewhere
    // (a pressed field keeps the mouse): the pointer at screen point, the field where it is.
    void moveTo(QStringView name, QPoint screen, int button)
    {
        form.fieldMouseMove(index(name), button, screen, origin(name));
    }

    // Drags a field by (dx, dy) with the left button from its pixel (x, y).
    void drag(QStringView name, int x, int y, int dx, int dy)
    {
        hover(name, x, y, 0);
        const QPoint start = origin(name) + QPoint(x, y);
        moveTo(name, start, DocumentForm::kLeftButton);
        moveTo(name, start + QPoint(dx, dy), DocumentForm::kLeftButton);
    }

    DocumentForm form;
};
