#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The access key of a caption: the character after its first "&", in lower case, where "&&"
// stands for a literal "&". When the first "&" begins such a pair, only the next "&" is
// looked at; a caption shorter than two characters, or whose "&" is its last character, has
// none.
class AccessKey
{
public:
    static std::optional<QChar> fromCaption(const QString& caption);
    // The caption as it reads: "&&" is a literal "&", any other "&" only marks the access key.
    static QString stripped(const QString& caption);
};
