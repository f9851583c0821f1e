#pragma once

#include "documents/chequetext.h"
#include "documents/documentsession.h"
#include "platform/printdocument.h"

#include <QDate>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QStringView>

class AmountInWords;
class DocumentForm;
class MessageBoxes;
class MessageTable;
class NumberText;
class PrinterList;
class PrintTarget;
class SettingsStore;
struct AppValues;

// What a caller hands to a promissory note: the due date, the value as the note prints it
// ("***" and the money text, no trailing blank) and the amount in words in brackets.
struct NoteHandOff {
    QDate Vencimento;
    QString txtValor;
    QString Tag;
};

// The promissory note's own rules without its window: the running number, the due date in
// figures and in words with its two styles, the texts kept from one note to the next, the
// amount in words over two lines, and what printing stores and sends. It writes the texts into
// the form's fields; the window shows them.
class PromissoryNote
{
public:
    struct Services {
        SettingsStore& settings;
        const MessageTable& messages;
        MessageBoxes& boxes;
        const NumberText& numbers;
        const AmountInWords& words;
        const PrinterList& printers;
        PrintTarget& target;
        // The month names come from it, as the user's locale writes them.
        QLocale locale;
    };

    // The amount in words fills this much of the first line before the line breaks.
    static constexpr int kFirstLineLength = 63;
    // The widths of the month and the year while they show as words.
    static constexpr float kMonthNameWidth = 105;
    static constexpr float kYearWidth = 53;
    // The whole note shows on a screen at least this wide (12000 twips).
    static constexpr int kNarrowestScreen = 800;
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int kCopies = DocumentSession::kCopies;

    PromissoryNote(DocumentForm& form, Services services);

    // The load's part of the note, after the layout model is in place: the next number, the
    // kept texts, the bold choice, the due date in both forms, the value and the words.
    void Form_Load(const NoteHandOff& handOff);
    // The amount in words laid over txtExtenso1 and txtExtenso2 again.
    void Form_Activate();

    const QDate& dueDate() const { return m_dueDate; }
    const QString& tag() const { return m_tag; }
    // Whether the month shows as two digits and the year as its last two.
    bool numericMonth() const;
    // A double-click on the day, the month or the year: figures become words and words
    // figures; the widths belong to the layout, which then counts as changed.
    void toggleDueDate();

    int chkNegrito() const { return m_chkNegrito; }
    void setChkNegrito(int value) { m_chkNegrito = value; }
    // The font a field is written in: every field but the reserve field follows the bold choice.
    QFont fieldFont(QStringView field) const;

    // The window's stored size (twips), or current when none is stored.
    QSize storedSize(QSize current) const;
    // The unload's stores: the window size and the style the month shows last.
    void storeOnUnload(QSize size);
    // The style the month shows last, the note's own store of the unload.
    void storeMonthStyle();

    // Stores the entries and the number, then prints copies pages (each the fields at their
    // places over the background, when there is one) on the chosen printer and says how it
    // went. A number that did not reach the disk is reported once the note is printed, as the
    // next note would show it again. True when the note reached the printer.
    bool print(int copies, const QImage& background, const QString& caption);
    // The note as it goes on paper (print begins with it): the texts kept in capitals in
    // capitals, every mark cleared.
    void prepareToPrint();

    // The number after the last printed one: "00001" after "0", "00124" after "00123"; a text
    // that is not a number stays as it is.
    static QString nextNumber(const QString& saved, const NumberText& numbers);
    // The due date in words: the day ("PRIMEIRO DIA DO MÊS DE " for the first), the month in
    // capitals, the year, and asterisks that fill the line.
    static QString dueDateInWords(const QDate& date, const AmountInWords& words, const QLocale& locale);
    // What the stored month style means: 2 is figures, anything else words.
    static bool numericStyle(const QString& stored);
    static bool screenTooNarrow(int screenWidthPixels);
    // The note on paper: one page per copy; the background at the form's corner, pixel for pixel.
    static PrintDocument printDocument(const QString& title,
                                       const std::vector<ChequeText::PrintedField>& fields, int copies,
                                       const QImage& background);
    // The help text: the layout tips, the due-date toggle and where the background picture goes.
    static QString helpText(const MessageTable& messages, const AppValues& values);

private:
    QString setting(QStringView key, const QString& fallback) const;
    void showDueDate(bool numeric);

    DocumentForm& m_form;
    Services m_services;
    QDate m_dueDate;
    QString m_tag;
    int m_chkNegrito = 0;
};
