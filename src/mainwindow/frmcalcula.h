#pragma once

#include "core/keyoutcome.h"
#include "core/keypadview.h"
#include "core/tapestate.h"
#include "mainwindow/activationtracker.h"
#include "mainwindow/calculatorlayout.h"
#include "mainwindow/mainwindowservices.h"
#include "mainwindow/tapepositions.h"
#include "platform/numbertext.h"
#include "platform/options.h"

#include <QHash>
#include <QMainWindow>
#include <QTime>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class AmountInWords;
class CalculatorModel;
class ClipboardMonitor;
class CalculatorPort;
class DeskUtilities;
class MainMenus;
class OwnerDrawnMenus;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TapeGrouping;
class TapeOutput;
class TapeSession;
class XPButton;

// The main window: the keypad calculator with its tape. A thin view over CalculatorModel: it
// turns key, mouse and menu events into the model's calls, shows what the model holds, and owns
// the window's own life: load (options, language, the tape state file), activation, unload.
//
// Controls and menu items carry their established names as objectName ("txtFita",
// "lblVisor(0)", "chkNum(7)", "mnuLimpar", "mnuNumeral(10)", ...).
//
// Its code is split by concern: frmcalcula.cpp builds and wires the window and lays it out;
// frmcalcula_lifecycle.cpp loads, activates, saves and unloads it; frmcalcula_keys.cpp takes its
// keys and clicks; frmcalcula_view.cpp shows the model; the menu handlers sit one file per menu
// (frmcalcula_calculationmenu.cpp, _tapemenu, _optionsmenu, _helpmenu).
class frmCalcula : public QMainWindow, public KeypadView
{
    Q_OBJECT
public:
    explicit frmCalcula(const MainWindowServices& services, QWidget* parent = nullptr);
    ~frmCalcula() override;

    // ---- Lifecycle (what the tray window's handle calls) ---------------------------------------
    // Brings the window up with the user's options and yesterday's or today's tape. Runs once,
    // before the window is first shown.
    void Form_Load();
    bool isLoaded() const { return m_loaded && !m_unloaded; }
    // Shows the window (loading it first if needed), restores it from minimized and focuses it.
    void showRestoreFocus();
    // Does ahead, on the hidden window, what its first showing would: the style's polish, the
    // layouts, the native window, and the size and place each widget is told of (the keypad
    // draws its buttons then). Showing it afterwards only maps it.
    void prepareToShow();
    // Closes the window through its own unload: state file, settings, then the end of the run or
    // the tray. Safe to call more than once; only the first call acts.
    void unload();
    // Writes the tape state file now without closing (the session is ending under us). False when
    // the write failed; the user has then been told why.
    bool saveStateNow();
    // The same, for when the display is gone: nothing is shown, a failure is only answered.
    bool saveStateQuietly();
    // A print to a port is on its way out; the window's own code is then still running under
    // the events it takes, and the window must not be deleted until it has returned.
    bool printing() const;

    // A save follows each change of the tape after this long, so a crash loses at most that.
    static constexpr int kSaveDelayMs = 1000;

    // Activation and deactivation among the program's own windows (see ActivationTracker).
    void Form_Activate();
    void Form_Deactivate();

    // ---- What other windows call ---------------------------------------------------------------
    // Other windows reach the calculator through its port (core/calculatorport.h), never
    // through this class; these stay for the window's own menus and keys.
    CalculatorPort& port() { return *m_port; }
    KeyOutcome Form_KeyPress(int character);
    void LimpaTudo();
    void SelecionarEntrada();
    void mnuLimpar_Click();
    void mnuTempo_Click();
    QString ConverterExtenso(double value, bool currency) const;

    // ---- Menu handlers ---------------------------------------------------------------------------
    void mnuPortuguese_Click() { chooseLanguage(1); }
    void mnuEnglish_Click() { chooseLanguage(2); }
    void mnuSpanish_Click() { chooseLanguage(3); }
    void mnuFrench_Click() { chooseLanguage(4); }
    void mnuCor1_Click() { applyScheme(1); }
    void mnuCor2_Click() { applyScheme(2); }
    void mnuCor3_Click() { applyScheme(3); }
    void mnuCor4_Click() { applyScheme(4); }
    void mnuEnter_Click();
    void mnuIgual_Click();
    void mnuVisivel_Click();
    void mnuFicar_Click();
    void mnuNumLock_Click();
    void mnuXP_Click();
    void mnuBackup_Click();
    void mnuOcultar_Click();
    void mnuGrande_Click();
    void mnuNumeral_Click(int index);
    void mnuCopiar_Click();
    void mnuExtenso_Click();
    void mnuAgrupar_Click();
    void mnuUtil_Click();
    void mnuRegra_Click();
    void mnuConverte_Click();
    void mnuCheque_Click();
    void mnuPromissoria_Click();
    void mnuSemSom_Click();
    void mnuBeep_Click();
    void mnuSom_Click();
    void mnuOutra_Click();
    void mnuWindows_Click();
    void mnuAjuda_Click();
    void mnuCalc_Click();
    void mnuEmail_Click();
    void mnuOpiniao_Click();
    void mnuEditar_Click();
    void mnuLocalizar_Click();
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuMonit_Click();
    void mnuSalvar_Click();
    void mnuMostraBack_Click();
    void mnuImprimir_Click(int index);
    void mnuMatricial_Click();
    void mnuJuro_Click();
    void mnuData_Click();

    // Rescales the window for large letters (true) or back to normal.
    void AjustarTamanho(bool large);

    // ---- For the program and its tests ---------------------------------------------------------
    CalculatorModel& model() { return *m_model; }
    const CalculatorModel& model() const { return *m_model; }
    MainMenus& menus() { return *m_menus; }
    // The menu control and the icons that draw the menus in the office look.
    OwnerDrawnMenus& officeMenus() { return *m_officeMenus; }
    const CalculatorLayout& layout() const { return m_layout; }
    const NumberText& numbers() const { return m_numbers; }
    QString statePath() const;
    bool clipboardMonitorRunning() const;
    ClipboardMonitor& clipboardMonitor() { return *m_monitor; }
    TapeOutput& tapeOutput() { return *m_output; }
    // The time of day of the last activation that ran in full.
    std::optional<QTime> lastActivation() const { return m_ultimaAtivacao; }

    // KeypadView
    void setKeyValue(const QString& keyName, bool pressed) override;
    void setKeyEnabled(const QString& keyName, bool enabled) override;

Q_SIGNALS:
    // The window has run its unload; whoever holds it may delete it (later, not from the signal).
    void unloaded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class KeyTarget { Entry, Tape };

    void buildControls();
    void buildKeypad();
    void connectModel();
    void connectMenus();
    void onMenuPicked(const QString& name);
    void setMenuEnabledStates();

    // Key events, split into the three handlers the calculator has.
    bool handleKeyPress(QKeyEvent* event, KeyTarget target);
    void handleKeyRelease(QKeyEvent* event);

    void keypadMouseUp(const QString& keyName, int button);
    void keypadClick(const QString& keyName);
    void fraTeclado_Click();
    void fraTeclado_DblClick();
    void lblVisor_Click(int index);

    void bindOptionMarks();
    void showOptionMarks();
    void showOptionMark(Options::Key key);
    void showSoundMarks();
    void applyOnTop(bool onTop);

    void chooseLanguage(int digit);
    void AplicarIdioma();
    void nameControls();
    void describeMemory();
    void applyScheme(int scheme);

    void Form_Resize();
    // Keeps the window on the screen and lays the client area out for its height.
    void fitAndLayOut();
    void applyLayout();
    void keepTapeEndInView();
    void placeEntryBox();
    QSize screenSize() const;
    double windowHeightTwips() const;

    void loadTapeState();
    void takeClipboardAsSeen();
    void saveSoon();
    void Form_Unload();

    // Mirrors of the model's state in the widgets.
    void showTape(const QString& tape);
    void showTapeEdit(qsizetype start, qsizetype removed, qsizetype inserted);
    // Brings the tape's lines from the one holding tapeIndex on into the box, above what it
    // shows, keeping the view where it was.
    void showEarlierTape(qsizetype tapeIndex);
    void showDisplay(int index, const QString& text);
    void silenceNoteForOutput();
    // Minimizes the window if it is still there: what the help items and the backup's viewer do
    // once the desktop has opened what they asked for; or, when that failed after all, brings it
    // back to the front to say so.
    std::function<void(bool aside)> stepAside();
    // A minimized window shows the value in its title, for the task bar.
    void showValueInTitle();
    // The tape box's selection as tape text (CR LF), when something is selected.
    std::optional<QString> tapeSelection() const;
    void showEntry();
    void showEntry(const EntryBox& entry);
    void showMemory(const QString& caption, bool red);
    void txtEntrada_GotFocus();
    void putTapeCaret(int tapeIndex);
    void selectInTape(int start, int length);
    void showTapeEditMode(bool editing);
    bool typeInTape(int keyAscii);
    void deleteInTape();
    void pasteInTape();
    // Tape positions (CR LF counts two) and the tape box's (a line break counts one).
    int tapeIndexAt(int shownPosition) const;
    int tapeCaret() const;

    bool firstWindow() const;

    MainWindowServices m_services;
    Options& m_options;
    NumberText m_numbers;
    std::unique_ptr<CalculatorModel> m_model;
    std::unique_ptr<AmountInWords> m_words;
    std::unique_ptr<TapeGrouping> m_grouping;
    std::unique_ptr<TapeSession> m_session;
    std::unique_ptr<CalculatorPort> m_port;
    std::unique_ptr<ClipboardMonitor> m_monitor;
    std::unique_ptr<TapeOutput> m_output;
    std::unique_ptr<DeskUtilities> m_desk;
    MainMenus* m_menus = nullptr;
    std::unique_ptr<OwnerDrawnMenus> m_officeMenus;
    CalculatorLayout m_layout;
    ActivationTracker m_activation;

    QWidget* m_client = nullptr;
    QPlainTextEdit* m_tape = nullptr;
    QLineEdit* m_entry = nullptr;
    QLabel* m_visor[3] = {nullptr, nullptr, nullptr};
    QLabel* m_total = nullptr;
    QGroupBox* m_keypad = nullptr;
    QHash<QString, XPButton*> m_keys;

    // Where each tape position shows in the box, kept change by change.
    TapePositions m_tapePositions;
    std::optional<QTime> m_ultimaAtivacao;
    // The date of a record of an earlier day, kept until the day's clearing has backed up and
    // cleared its tape: saved before that, the tape must still read as that day's.
    QTimer* m_saveTimer = nullptr;
    bool m_loaded = false;
    bool m_loading = false;
    // The clipboard's text at load is yet to be taken as seen.
    bool m_clipboardSeenPending = false;
    // Shown while no other window of ours was active: activated once the window is on screen.
    bool m_activationAfterShowing = false;
    bool m_unloading = false;
    bool m_unloaded = false;
    bool m_enterMessageShown = false;
    bool m_adjusting = false;
    bool m_large = false; // large letters (the mark of mnuGrande)
};
