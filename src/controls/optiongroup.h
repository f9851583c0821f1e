#pragma once

#include <QButtonGroup>

// Option buttons whose window keeps the choice itself and may clear every option, read by a
// screen reader as the options they look like. Qt reads an option as a check box unless it is
// auto-exclusive, and an auto-exclusive option left to itself, like one of an exclusive group,
// cannot be cleared; in a group that lets every option go it reads as an option and still can.
class OptionGroup : public QButtonGroup
{
public:
    explicit OptionGroup(QObject* parent);
};
