#pragma once

#include "tools/dateform.h"

#include <QDialog>

#include <array>

class CalculatorPort;
class FocusReportingEdit;
class MessageBoxes;
class MessageTable;
class NumLockKeeper;
class Options;
class QKeyEvent;
class QLabel;
class QWindow;
class XPButton;
struct AppValues;
struct Services;

// The date calculator window: a modal dialog over DateForm. It passes every key, focus move and
// click on to the form and shows what the form holds; it owns only the window's own life: its
// captions, its twips layout (doubled for large letters), its place on top, closing on Esc and
// when another window of the program takes the activation, the summary onto the tape when it
// closes, and giving the main window the focus back.
//
// Controls carry their established names as objectName ("txtData(0)", "cmdCalcula(4)", ...).
class frmData : public QDialog
{
    Q_OBJECT
public:
    // owner: the main window; the window opens on its top-left corner (or centred on the
    // screen with large letters) and gives it the focus back when it closes.
    frmData(const Services& services, CalculatorPort& calculator, QWidget* owner);
    ~frmData() override;

    const DateForm& form() const { return m_form; }

    // Form_Unload: the summary onto the tape, the main window focused. Only the first call acts.
    void unload();

    void reject() override { unload(); }
    void done(int) override { unload(); }

    static constexpr int kTwipsPerPixel = 15;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Placed {
        QWidget* widget;
        // Design place and size in twips, and font size in points.
        double left, top, width, height, fontSize;
        bool sizesToCaption = false;
        bool rightAligned = false;
    };

    void buildControls();
    void applyCaptions();
    void placeControls(double scale);
    // AjustarTamanho: twice the size, the leap-day caption aligned left, centred on the screen.
    void AjustarTamanho();
    void showForm();
    void showMessages(const QList<int>& groups);
    void applyFocus(DateCalculator::Focus focus);
    void cmdCalcula_Click(int index);
    void dateLostFocus(int index, Qt::FocusReason reason);
    void focusWindowChanged(QWindow* window);
    bool keyPress(QObject* watched, QKeyEvent* event);
    int dateIndex(QObject* watched) const;
    int countIndex(QObject* watched) const;

    DateForm m_form;
    CalculatorPort& m_calculator;
    const MessageTable& m_messages;
    MessageBoxes& m_boxes;
    const AppValues& m_values;
    const Options& m_options;
    NumLockKeeper& m_numLock;

    QLabel* m_lblHoje = nullptr;
    std::array<QLabel*, 2> m_lblDat{};
    std::array<FocusReportingEdit*, 2> m_txtData{};
    std::array<QLabel*, 2> m_lblData{};
    std::array<FocusReportingEdit*, 4> m_counts{}; // txtAnos, txtMeses, txtSemanas, txtDias
    std::array<XPButton*, 5> m_cmdCalcula{};
    QLabel* m_lblBis = nullptr;
    QLabel* m_lblBissextos = nullptr;
    QList<Placed> m_placed;
    QSize m_designSize;

    bool m_activated = false;
    bool m_unloading = false;
    bool m_reporting = false; // a message box of this window is up
};
