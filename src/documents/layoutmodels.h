#pragma once

#include <QString>
#include <QStringList>

class Clock;
class DocumentForm;
class MessageBoxes;
class MessageTable;
class NumberText;
class SettingsStore;

// The nine layout models of a document form: their names for the model list cbModelo, loading
// a slot into the fields, saving the fields into the slot loaded last, and the cheque's
// year-digits option that a model carries. Slot k lives in the section of the form's base name
// followed by k (nothing for slot 0).
class LayoutModels
{
public:
    static constexpr int kSlots = 9;

    LayoutModels(DocumentForm& form, SettingsStore& settings, const NumberText& numbers, const Clock& clock);

    // The section of slot k: "Cheque", "Cheque1", ..., "Cheque8".
    QString section(int slot) const;
    static QString suffix(int slot);

    // Reads the nine names into the list ("Modelo 1" ... "Modelo 9" where none is stored).
    void fillList();
    const QStringList& names() const { return m_names; }
    int selected() const { return m_selected; }
    QString currentName() const;
    const QString& SufixoModelo() const { return m_sufixoModelo; }

    // A position of the list is chosen: loads that slot into the fields, the adjust mode goes
    // off and the layout counts as saved.
    void cbModelo_Click(int slot);

    // The cheque's year option, chkAno: "yyyy" in txtAno when ticked, "yy" when not.
    int chkAno() const { return m_chkAno; }
    void setChkAno(int value);
    // The note's bold-font option, chkNegrito, which a model save also keeps.
    int chkNegrito() const { return m_chkNegrito; }
    void setChkNegrito(int value) { m_chkNegrito = value; }

    // Asks a name and writes the fields into the slot loaded last. caption titles the message
    // of a cancelled save. False when nothing was saved.
    bool cmdSalvar_Click(MessageBoxes& boxes, const MessageTable& messages, const QString& caption);

    // A model name as stored: upper case, without control characters, which would otherwise
    // break the lines of the settings and of the backup.
    static QString cleanName(const QString& answer);

    // The text of a stored position: a single-precision number, no grouping ("454", "12,5").
    static QString numberText(float value, const NumberText& numbers);
    // A stored position read back; false when it is not a number a field can take.
    static bool readNumber(const QString& text, const NumberText& numbers, float& value);

private:
    void chkAno_Click();
    bool hasYearOption() const;

    DocumentForm& m_form;
    SettingsStore& m_settings;
    const NumberText& m_numbers;
    const Clock& m_clock;
    QStringList m_names;
    int m_selected = -1;
    QString m_sufixoModelo;
    int m_chkAno = 0;
    int m_chkNegrito = 0;
};
