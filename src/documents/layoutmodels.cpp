/*
 * Keeps nine layout models of a document form in the settings, one section per slot, and moves
 * field positions between those sections and the form. fillList reads the slot names for the list.
 * cbModelo_Click loads a slot's top, left and width values and its year option into the fields,
 * and remembers that slot's suffix. cmdSalvar_Click writes the fields back into the section of the
 * remembered suffix. Positions travel as text through NumberText in both directions, so what
 * numberText writes, readNumber reads back, and the year and bold options wait here as ints
 * between a load and a save.
 */
#include "documents/layoutmodels.h"

#include "documents/documentform.h"
#include "documents/documentmessages.h"
#include "documents/documentnames.h"
#include "platform/clock.h"
#include "platform/failurereasons.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/settingsstore.h"

#include <cmath>
#include <limits>

using Property = FormTable::Property;

LayoutModels::LayoutModels(DocumentForm& form, SettingsStore& settings, const NumberText& numbers,
                           const Clock& clock)
    : m_form(form), m_settings(settings), m_numbers(numbers), m_clock(clock)
{
}

QString LayoutModels::suffix(int slot)
{
    // Slot 0 gives an empty suffix, so its section is the base name itself; slot 3 gives "3".
    return slot == 0 ? QString() : QString::number(slot);
}

QString LayoutModels::section(int slot) const
{
    return m_form.table().baseSection + suffix(slot);
}

void LayoutModels::fillList()
{
    m_names.clear();
    for (int k = 0; k < kSlots; ++k) {
        // Names are appended in slot order, so list index k is slot k; the fallback is one-based,
        // so slot 0 shows "Modelo 1".
        m_names << m_settings.GetSetting(section(k), m_form.table().nameKey,
                                         QStringLiteral("Modelo ") + QString::number(k + 1));
    }
}

QString LayoutModels::currentName() const
{
    // Before any load m_selected is -1, so the name is empty, and cmdSalvar_Click offers that
    // empty text as the default answer.
    return m_selected >= 0 && m_selected < m_names.size() ? m_names.at(m_selected) : QString();
}

bool LayoutModels::hasYearOption() const
{
    // A form whose table has no YearDigits key has no year option, and chkAno_Click then leaves
    // every field alone.
    for (const FormTable::LayoutKey& key : m_form.table().layoutKeys) {
        if (key.property == Property::YearDigits)
            return true;
    }
    return false;
}

// Rounding to seven digits drops the noise of widening a float: 0.1f as a double is 0.100000001…,
// which becomes 0.1 before NumberText formats it, while 12.5 stays 12.5.
QString LayoutModels::numberText(float value, const NumberText& numbers)
{
    // Seven significant digits are what a single-precision number holds.
    return numbers.toText(QString::number(double(value), 'g', 7).toDouble());
}

bool LayoutModels::readNumber(const QString& text, const NumberText& numbers, float& value)
{
    const std::optional<double> number = numbers.toNumber(text);
    // Anything beyond float range is refused, so float(*number) never becomes infinite; 1e39
    // fails, while -20 passes.
    if (!number || std::fabs(*number) > double(std::numeric_limits<float>::max()))
        return false;
    value = float(*number);
    return true;
}

QString LayoutModels::cleanName(const QString& answer)
{
    QString name;
    name.reserve(answer.size());
    // Only Other_Control characters such as CR, LF and tab are dropped; every other character is
    // kept and then upper-cased.
    for (const QChar c : answer) {
        if (c.category() != QChar::Other_Control)
            name += c;
    }
    return name.toUpper();
}

void LayoutModels::cbModelo_Click(int slot)
{
    // An out-of-range slot changes nothing, not even m_selected.
    if (slot < 0 || slot >= kSlots)
        return;
    m_selected = slot;
    // The suffix is what cmdSalvar_Click writes to, so a save always goes to the slot loaded last.
    m_sufixoModelo = suffix(slot);
    const QString sectionName = section(slot);
    for (const FormTable::LayoutKey& key : m_form.table().layoutKeys) {
        if (key.saveOnly)
            continue;
        // The copy happens first, so when this key's stored value reads as a number it replaces
        // the copied top.
        if (key.topFrom >= 0)
            m_form.field(key.field).top = m_form.field(key.topFrom).top;
        if (key.property == Property::YearDigits) {
            // A slot with no year value gives "0", and setChkAno only acts when that differs from
            // the current state.
            const QString text = m_settings.GetSetting(sectionName, key.key, QStringLiteral("0"));
            bool ok = false;
            const int value = text.trimmed().toInt(&ok);
            // The box knows two states; anything else leaves it as it was.
            if (ok && (value == 0 || value == 1))
                setChkAno(value);
            continue;
        }
        // A missing value falls back to the key's default written as text, so a slot never saved
        // shows the default positions.
        const QString text =
            m_settings.GetSetting(sectionName, key.key, numberText(key.defaultValue, m_numbers));
        float value = 0;
        // A stored value that is not a number leaves the field where it is.
        if (readNumber(text, m_numbers, value)) {
            DocumentField& field = m_form.field(key.field);
            // Top and Left take any number in float range; the last branch keeps a width at zero
            // or more, so a stored -5 leaves the width unchanged.
            if (key.property == Property::Top)
                field.top = value;
            else if (key.property == Property::Left)
                field.left = value;
            else if (value >= 0)
                field.width = value;
        }
        if (key.placesPayeeList)
            m_form.placePayeeList();
    }
    // These come after the loop because setChkAno may have marked the layout unsaved through
    // chkAno_Click; a load always ends with the layout counted as saved.
    m_form.setAdjustMode(false);
    m_form.setLayoutUnsaved(false);
}

void LayoutModels::setChkAno(int value)
{
    // An unchanged value returns early, so txtAno is not rewritten and the layout is not marked
    // unsaved.
    if (value == m_chkAno)
        return;
    m_chkAno = value;
    chkAno_Click();
}

void LayoutModels::chkAno_Click()
{
    if (!hasYearOption())
        return;
    const int ano = m_form.table().indexOf(DocumentNames::txtAno);
    m_form.field(ano).text =
        m_clock.today().toString(m_chkAno == 1 ? QStringLiteral("yyyy") : QStringLiteral("yy"));
    // When the call comes from a load, cbModelo_Click clears this flag again afterwards.
    m_form.setLayoutUnsaved(true);
}

bool LayoutModels::cmdSalvar_Click(MessageBoxes& boxes, const MessageTable& messages, const QString& caption)
{
    const FormTable& table = m_form.table();
    const QString answer =
        boxes.inputBox(messages.TextoRecurso(table.modelNamePrompt),
                       messages.TextoRecurso(DocumentMessages::kSaveModelTitle), currentName());
    // Cleaning comes before the test, so an answer made only of control characters or blanks
    // counts as cancelled; a name that is kept is stored untrimmed.
    const QString name = cleanName(answer);
    if (name.trimmed().isEmpty()) {
        boxes.show(messages.TextoRecurso(DocumentMessages::kCancelledByUser), MessageBoxes::Buttons::Ok,
                   MessageBoxes::Icon::Critical, caption);
        return false;
    }

    // Before any load the suffix is empty, so the save goes to the base section, the section of
    // slot 0.
    const QString sectionName = table.baseSection + m_sufixoModelo;
    m_settings.SaveSetting(sectionName, table.nameKey, name);
    for (const FormTable::LayoutKey& key : table.layoutKeys) {
        switch (key.property) {
        case Property::YearDigits:
            m_settings.SaveSetting(sectionName, key.key, QString::number(m_chkAno));
            break;
        case Property::BoldInBaseSection:
            // The bold option belongs to the form, not to a model: it goes to the base section
            // whichever slot is loaded.
            m_settings.SaveSetting(table.baseSection, key.key, QString::number(m_chkNegrito));
            break;
        case Property::Top:
            m_settings.SaveSetting(sectionName, key.key, numberText(m_form.field(key.field).top, m_numbers));
            break;
        case Property::Left:
            m_settings.SaveSetting(sectionName, key.key, numberText(m_form.field(key.field).left, m_numbers));
            break;
        case Property::Width:
            m_settings.SaveSetting(sectionName, key.key,
                                   numberText(m_form.field(key.field).width, m_numbers));
            break;
        }
    }

    QString error;
    // All values are set before this single sync, and error receives the reason when writing
    // fails.
    const bool written = m_settings.sync(&error);
    m_form.setAdjustMode(false);
    // A save with nothing loaded used the empty suffix, so slot 0 is the slot whose name is
    // replaced and which is reloaded.
    const int slot = m_selected < 0 ? 0 : m_selected;
    if (slot < m_names.size())
        m_names[slot] = name;
    // The reload runs after the name is updated, reads the fields back as stored, and ends adjust
    // mode.
    cbModelo_Click(slot);
    m_form.setLayoutUnsaved(false);
    if (!written) {
        // The model is in place for this run; the user learns that it did not reach the disk.
        boxes.show(messages.TextoRecurso(DocumentMessages::kModelNotWritten, m_settings.path(),
                                         FailureReasons::inLanguage(messages, error)),
                   MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical, caption);
        // This is set after the reload cleared it, so a layout that did not reach the disk still
        // counts as unsaved.
        m_form.setLayoutUnsaved(true);
    }
    return written;
}
