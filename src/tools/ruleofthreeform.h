#pragma once

#include "platform/messageboxes.h"
#include "platform/printtarget.h"
#include "tools/ruleofthree.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <array>

class MessageTable;
class NumberText;
class PrintDocument;
struct AppValues;

// What the rule of three window holds and does, without the window: the six rows of both
// sections, which boxes are open, the answers shown as arrows, the state of the buttons, and
// every handler the window forwards (the row enabling, choosing the unknown, the key filter of
// the value boxes, Calculate with its questions, printing and the two guided examples). The
// window shows what this holds after each call and whenever changed() is emitted (before
// every message box, so the user sees the boxes filled so far).
class RuleOfThreeForm : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRowCount = RuleOfThree::kRowCount;

    // Message groups of the window's captions, the examples and printing.
    static constexpr int kCaptionCalcular = 151;
    static constexpr int kCaptionWindow = 178;
    static constexpr int kFirstExampleStep = 179;  // 179..187, the first example's boxes
    static constexpr int kFirstDescription = 188;  // 188..191, the first example's descriptions
    static constexpr int kSecondExampleStep = 192; // 192..196, the second example's boxes
    static constexpr int kCaptionDados = 202;
    static constexpr int kCaptionEncontrar = 203;
    static constexpr int kCaptionQtd = 204;
    static constexpr int kCaptionDescricao = 205;
    static constexpr int kCaptionExemplo = 207;
    static constexpr int kCaptionImprimir = 215;
    static constexpr int kSentToPrinter = 16;
    static constexpr int kPrinterFailed = 17;

    // The picture beside a row: the answer to its question.
    enum class Arrow { None, Up, Down }; // Up: directly proportional; Down: inversely

    enum class Control { None, txtValor, txtValor2, cmdCalcular };
    struct Focus {
        Control control = Control::None;
        int row = -1;
        friend bool operator==(const Focus&, const Focus&) = default;
    };

    struct RowState {
        RuleOfThree::Row data;      // the texts, the unknown's mark and the stored answer
        bool baseEnabled = false;   // txtValor(i) and txtCond(i)
        bool optionEnabled = false; // optInc(i)
        Arrow arrow = Arrow::None;
    };

    struct Captions {
        QString window, cmdCalcular, cmdExemplo, cmdExemplo2, cmdImprimir;
        QString lblDados, lblQtd, lblDescricao, lblEncontrar, lblIncognita;
    };

    RuleOfThreeForm(const MessageTable& messages, const AppValues& values, const NumberText& numbers,
                    MessageBoxes& boxes, PrintTarget& printer, QObject* parent = nullptr);

    // The window's texts in the current language.
    const Captions& captions() const { return m_captions; }

    const RowState& row(int i) const { return m_rows.at(i); }
    bool calcularEnabled() const { return m_calcularEnabled; }
    bool answersKept() const { return m_answersKept; } // cmdCalcular.Tag "ok"
    bool imprimirEnabled() const { return m_imprimirEnabled; }
    bool exemploEnabled() const { return m_exemploEnabled; }
    bool exemplo2Enabled() const { return m_exemplo2Enabled; }

    // Where the last handler wants the focus; None leaves it where it is. Taken once.
    Focus takeFocus();

    // The user's edits, and the programme's own writes, of the boxes. A description's change
    // re-evaluates its row; a base value's does not; a new value emptied re-arms Calculate.
    void setBaseValue(int i, const QString& text);
    void setDescription(int i, const QString& text); // txtCond_Change
    void setNewValue(int i, const QString& text);    // txtValor2_Change

    // The character a value box takes for a typed one; a null QChar discards it.
    static QChar filterValueKey(const QString& boxText, QChar typed, QChar decimalSymbol);

    // A key released in a new value box: an empty box makes its row the unknown.
    void txtValor2_KeyUp(int i);
    // The keys held down, as the window's controls see them. A key's release acts where it comes
    // up (newValueRow: the new value box there, or -1) when a control of the window took its
    // press: typing, or moving the focus (Tab, Shift+Tab, Enter, an arrow from a button), wherever
    // the focus has gone since. A key that a button's access key or a message box over the window
    // acted on has done its work: its release, and those of the keys held with it, do nothing
    // more. True when the release acted (txtValor2_KeyUp).
    void keyPressed(int key);
    void buttonKeyed();
    bool keyReleased(int key, int newValueRow);
    // The option of row i set (by a click, the keyboard or an example); the others clear.
    void setUnknown(int i);
    void optInc_Click(int i);
    void optInc_MouseUp(int i);

    void cmdCalcular_Click();
    // Prints the window. False when the printer failed and the window is to close.
    bool cmdImprimir_Click();
    void cmdExemplo_Click();
    void cmdExemplo2_Click();

    // The window as it is printed: its captions, values, answers and the unknown's mark at their
    // places on the page.
    PrintDocument printout() const;

signals:
    // The boxes hold something new: show it before a message box waits for the user.
    void changed();
    // The examples put the window at the left edge of the screen.
    void moveToLeftEdge();

private:
    MessageBoxes::Answer say(int group, MessageBoxes::Buttons buttons, MessageBoxes::Icon icon,
                             const QString& a1 = {}, const QString& a2 = {});
    void armCalculate(); // aka cmdCalcular enabled, cmdImprimir disabled
    RuleOfThree::Rows rows() const;

    const MessageTable& m_messages;
    const NumberText& m_numbers;
    MessageBoxes& m_boxes;
    PrintTarget& m_printer;
    RuleOfThree m_rule;
    Captions m_captions;
    std::array<RowState, kRowCount> m_rows;
    bool m_calcularEnabled = true;
    bool m_answersKept = false;
    bool m_imprimirEnabled = false;
    bool m_exemploEnabled = true;
    bool m_exemplo2Enabled = false;
    Focus m_focus;
    QSet<int> m_keysDown; // pressed in the window and not yet released or acted on
};
