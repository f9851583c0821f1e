#pragma once

#include "interest/financingboxes.h"
#include "interest/financingvariant.h"
#include "interest/instalmentsolver.h"
#include "interest/interestnumbers.h"
#include "platform/messageboxes.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class CalculatorPort;
class Clock;
class MessageTable;
class PromissoryNoteRequests;
struct AppValues;

// Everything a financing window reaches outside itself.
struct FinancingFormServices {
    const MessageTable& messages;
    const AppValues& values;
    const NumberText& numbers;
    MessageBoxes& boxes;
    Clock& clock;
    // The calculator the window writes its blocks to and leaves its result in.
    CalculatorPort& calculator;
    // frmJuro2's notes; null: the notes are not offered.
    PromissoryNoteRequests* notes = nullptr;
};

// The financing window (frmJuro, frmJuro2) without its widgets: the texts of its boxes, the
// tick of chkVista, the two marks, and every rule that runs when a box changes, gets or loses
// the focus or receives a key, when a button is pressed and when the window closes. The window
// passes each event on and shows what this holds afterwards.
//
// A box's change rule runs at every change of its text, whoever made it, and runs the rules of
// whatever it changes before it goes on, so one call may change several boxes.
class FinancingForm
{
public:
    enum class Box {
        txtValVista,
        txtValPrest,
        txtParcelas,
        txtDias,
        txtJuroAp,
        txtJuroTot,
        txtValFinal,
        txt1Parcela,
        txtDiaVct,
        txtData1Parcela,
    };
    static const QList<Box>& allBoxes();
    static QString name(Box box);

    // What a key typed anywhere in the window does besides reaching the focused control.
    enum class KeyAction { None, Close, NextControl };
    struct WindowKey {
        int keyAscii = 0; // 0: dropped
        KeyAction action = KeyAction::None;
    };

    // What a button leaves the window to do.
    enum class After { Stay, Close };

    static constexpr int kMaxCount = 250;
    static constexpr int kMaxDueDay = 28;

    FinancingForm(FinancingVariant variant, const FinancingFormServices& services);

    FinancingVariant variant() const { return m_variant; }
    // The window's caption, also the title of its boxes.
    QString caption() const;

    // The design's defaults: every box empty but txtDias ("30"), chkVista unticked, both marks
    // empty; frmJuro2 shows the first instalment's date.
    void Form_Load();

    QString text(Box box) const;
    bool chkVista() const { return m_chkVista; }
    // cmdCalcular.Tag: "ok" after a successful calculation until any input box changes.
    const QString& calculatedState() const { return m_calculado; }
    // txtValPrest.Tag: "1" while a calculation writes its results (and after two refusals).
    const QString& progressMark() const { return m_progresso; }
    // DatasVencimento: the due date of instalment k at k, null dates elsewhere.
    const QList<QDate>& DatasVencimento() const { return m_datasVencimento; }
    FinancingBoxes boxes() const { return m_boxes; }
    // Whether one of the window's own boxes, prompts or notes is up: the window then does not
    // close when it loses the activation.
    bool promptOpen() const { return m_promptsOpen > 0; }
    // Whether the window has run its close: it is not used again.
    bool unloaded() const { return m_unloaded; }
    bool notesOffered() const { return m_variant == FinancingVariant::Juro2 && m_services.notes; }

    // The box's text changes (typed, or written by a rule): its change rule runs.
    void setText(Box box, const QString& text);
    // chkVista's tick changes (by the user or a rule): chkVista_Click runs.
    void setChkVista(bool ticked);

    // ---- Keys and focus ---------------------------------------------------------------------------
    // The window's filter, before the focused control sees the character.
    WindowKey Form_KeyPress(int keyAscii) const;
    // The box's own rule after the window's filter, with the box's text and the length of its
    // selection (which the character replaces); 0 when the character is dropped. The length
    // limits hold for typing only: rules and calculations write any length.
    int boxKeyPress(Box box, int keyAscii, const QString& text, int selectionLength) const;
    static int maxLength(Box box);
    // How many characters, from the first, a box selects when it gets the focus.
    static int focusSelection(Box box);
    void lostFocus(Box box);
    // frmJuro2: any key pressed down in txtValPrest.
    void txtValPrest_KeyDown();
    // Every key release (the NumLock keeper is the window's), F1 among them.
    void cmdAjuda_Click();

    // ---- Buttons -----------------------------------------------------------------------------------
    // Solves for the empty one of instalment and rate; the control to focus afterwards.
    InstalmentSolver::Focus cmdCalcular_Click();
    // Savings and the cheque discount: Close after their block went onto the tape.
    After cmdCapitalizar_Click();
    After cmdDescontar_Click();
    // frmJuro2: one promissory note per instalment of the last calculation.
    void Command1_Click();

    // The window is closing, for whatever reason: after a successful calculation the plan goes
    // onto the tape and the final amount into the calculator's entry. Runs once.
    void Form_QueryUnload();

private:
    QString& slot(Box box);
    void changed(Box box);
    static bool isInput(Box box);
    void boundedCount(Box box, int bound, const QString& message);
    QString dateText(const QDate& date) const;
    void tell(const QString& text, MessageBoxes::Icon icon);
    After capitalize(bool savings);
    // Runs a box, prompt or note of the window's own, counted as open while it is up.
    template <typename F> auto ownPrompt(F&& show) -> decltype(show());

    FinancingVariant m_variant;
    FinancingFormServices m_services;
    InterestNumbers m_numbers;
    FinancingBoxes m_boxes;
    QString m_data1Parcela;
    bool m_chkVista = false;
    QString m_calculado;
    QString m_progresso;
    QList<QDate> m_datasVencimento;
    int m_promptsOpen = 0;
    bool m_unloaded = false;
};
