/*
 * Makes a button group that does not itself keep a single button checked.
 */
#include "controls/optiongroup.h"

OptionGroup::OptionGroup(QObject* parent) : QButtonGroup(parent)
{
    setExclusive(false);
}
