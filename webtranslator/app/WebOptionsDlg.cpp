// The options dialog of the web translator and its eight pages.
#include "WebOptionsDlg.h"

#include "BilingualDictionary31.h"
#include "CodePage.h"
#include "OptionsPages31.h"
#include "Settings31.h"
#include "TonePlayer.h"
#include "TransferBaseOptions.h"
#include "Translator31.h"
#include "UserDictManager31.h"
#include "UserDictWindows31.h"
#include "WebCommands.h"
#include "WebSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds the options dialog: a tree on the left picks one of eight pages in a stack on the right.
// The dialog creates the pages and calls Load on them, which copies the settings into the
// controls; Apply calls Store to copy them back, hands the settings to the engine and saves them.
// Defaults changes controls, so most values wait for Store, but hot keys are registered as soon as
// they are chosen and the list of untranslated words is edited directly. The pages share one
// CWebSettings object by reference. Stack index, page list, tree labels and kPageData have to keep
// the same order.
QString FromEngine(const CString& text) { return QString::fromStdString(platform::ToUtf8(text.GetString())); }
// The way back from FromEngine, also by way of UTF-8. Typed words and file paths pass through here
// before they reach the engine's page objects. Because the text is handed over as a C string, it
// ends at the first null character.
CString ToEngine(const QString& text) { return CString(platform::FromUtf8(text.toStdString()).c_str()); }

// ---- Program ------------------------------------------------------------

class CWebProgramPage : public CWebOptionsPage {
public:
    // The widgets are created without a parent and get one when their layout is installed, which
    // also makes Qt delete them. The two version buttons need no button group: sharing the parent
    // "version" makes them exclusive.
    CWebProgramPage(CWebSettings& s, QWidget* parent) : CWebOptionsPage(QStringLiteral("Program"), parent), m_s(s)
    {
        auto* layout = new QVBoxLayout(Body());
        auto* start = new QGroupBox(QStringLiteral("Przy starcie"));
        auto* sl = new QVBoxLayout(start);
        sl->addWidget(m_splash = new QCheckBox(QStringLiteral("Pokaż okno &powitalne")));
        auto* version = new QGroupBox(QStringLiteral("Wersja"));
        auto* vl = new QVBoxLayout(version);
        vl->addWidget(m_full = new QRadioButton(QStringLiteral("&Pełna")));
        vl->addWidget(m_light = new QRadioButton(QStringLiteral("\"&Odchudzona\" (tłumaczenie słownikowe)")));
        auto* window = new QGroupBox(QStringLiteral("Okno"));
        auto* wl = new QVBoxLayout(window);
        wl->addWidget(m_tray = new QCheckBox(QStringLiteral("&Minimalizuj do ikony")));
        wl->addWidget(m_top = new QCheckBox(QStringLiteral("Z&awsze na wierzchu")));
        wl->addWidget(m_list = new QCheckBox(QStringLiteral("Pokazuj listę przeglądarek")));
        layout->addWidget(start);
        layout->addWidget(version);
        layout->addWidget(window);
        layout->addStretch();
    }
    void Load() override
    {
        m_splash->setChecked(m_s.m_showSplashScreen);
        m_tray->setChecked(m_s.m_minToTray);
        m_top->setChecked(m_s.m_alwaysOnTop);
        m_list->setChecked(m_s.m_ieList);
        (m_s.m_fullProgram ? m_full : m_light)->setChecked(true);
    }
    void Store() override
    {
        m_s.m_showSplashScreen = m_splash->isChecked();
        m_s.m_alwaysOnTop = m_top->isChecked();
        m_s.m_minToTray = m_tray->isChecked();
        // One button of the pair is enough to read, since the light version is simply the full one
        // not being checked.
        m_s.m_fullProgram = m_full->isChecked() ? 1 : 0;
        m_s.m_ieList = m_list->isChecked();
    }
    void Defaults() override
    {
        m_splash->setChecked(true);
        m_tray->setChecked(false);
        m_top->setChecked(false);
        // Checking this button clears m_light by itself, because the two exclude each other.
        m_full->setChecked(true);
        m_list->setChecked(true);
    }

private:
    CWebSettings& m_s;
    QCheckBox *m_splash, *m_tray, *m_top, *m_list;
    QRadioButton *m_full, *m_light;
};

// ---- Hot keys -----------------------------------------------------------

class CWebHotKeyPage : public CWebOptionsPage {
public:
    // Fills three combo boxes with the same key table, so a combo index is also a row of
    // g_hotKeyTable. The order of the labels (translation, dictionary hint, word change) has to
    // match the arrays in Load, Store, Defaults and Register.
    CWebHotKeyPage(CWebSettings& s, QWidget* parent) : CWebOptionsPage(QStringLiteral("Gorące klawisze"), parent), m_s(s)
    {
        auto* group = new QGroupBox(QStringLiteral("Kombinacje klawiszy:"));
        auto* grid = new QGridLayout(group);
        const char* labels[] = {"&Tłumaczenie:", "Podpowiedź &słownikowa:", "Zamiana tł&umaczenia:"};
        for (int i = 0; i < 3; ++i) {
            m_combo[i] = new QComboBox();
            for (int row = 0; row < kHotKeyRowCount; ++row)
                m_combo[i]->addItem(QString::fromUtf8(g_hotKeyTable[row].name));
            // The label's buddy takes its mnemonic (Alt+T...), so no "&" is shown.
            auto* label = new QLabel(QString::fromUtf8(labels[i]));
            label->setBuddy(m_combo[i]);
            grid->addWidget(label, i, 0);
            grid->addWidget(m_combo[i], i, 1);
            // activated fires for a choice by the user and not for setCurrentIndex. Code that sets
            // an index therefore has to call Register itself.
            connect(m_combo[i], &QComboBox::activated, this, [this, i] { Register(i); });
        }
        auto* layout = new QVBoxLayout(Body());
        layout->addWidget(group);
        layout->addStretch();
    }
    // Takes the function that registers a hot key from its id and table row and returns whether
    // that worked. Setting it registers nothing; that happens with the next choice, Load or
    // Defaults.
    void SetRegistrar(std::function<bool(int, int)> r) { m_register = std::move(r); }
    void Load() override
    {
        const int rows[3] = {m_s.m_shortcutTrans, m_s.m_shortcutDict, m_s.m_shortcutWord};
        // A saved row outside the table falls back to row 0, so the combo box is never left
        // without a selection by a bad setting.
        for (int i = 0; i < 3; ++i) m_combo[i]->setCurrentIndex(rows[i] >= 0 && rows[i] < kHotKeyRowCount ? rows[i] : 0);
        // The dialog's constructor loads the pages before a registrar can be set, and on that
        // first pass Register returns without doing anything.
        for (int i = 0; i < 3; ++i) Register(i);
    }
    void Store() override
    {
        m_s.m_shortcutTrans = m_combo[0]->currentIndex();
        m_s.m_shortcutDict = m_combo[1]->currentIndex();
        m_s.m_shortcutWord = m_combo[2]->currentIndex();
    }
    void Defaults() override
    {
        // These are rows of g_hotKeyTable in the order of the combo boxes; inserting rows into the
        // table before them would change the default keys.
        const int rows[3] = {22, 20, 23};
        for (int i = 0; i < 3; ++i) m_combo[i]->setCurrentIndex(rows[i]);
        for (int i = 0; i < 3; ++i) Register(i);
    }

private:
    // Hot keys change at once; a key another program holds falls back to none.
    void Register(int i)
    {
        // Hot-key ids do not follow the order of the boxes: box 1, the dictionary hint, has id 4
        // and box 2, the word change, has id 3.
        static const int ids[3] = {kHotKeyTranslate, kHotKeyHint, kHotKeyWordChange};
        if (!m_register) return;
        const int row = m_combo[i]->currentIndex();
        if (m_register(ids[i], row)) return;
        QMessageBox::warning(this, WebString(102), WebString(4566).arg(m_combo[i]->currentText()));
        m_combo[i]->setFocus();
        // Row 0 is the entry without a key. Setting the index does not emit activated, so the
        // registrar is called once more below to make the hot key agree with what the box shows.
        m_combo[i]->setCurrentIndex(0);
        m_register(ids[i], 0);
    }
    CWebSettings& m_s;
    QComboBox* m_combo[3];
    std::function<bool(int, int)> m_register;
};

// ---- Translation --------------------------------------------------------

class CWebTranslationPage : public CWebOptionsPage {
public:
    // The sound buttons carry the ids 0 to 2 in m_group, and the same number is the saved sound
    // mode and the argument of FinishSoundTones.
    CWebTranslationPage(CWebSettings& s, QWidget* parent) : CWebOptionsPage(QStringLiteral("Tłumaczenie"), parent), m_s(s)
    {
        auto* layout = new QVBoxLayout(Body());
        layout->addWidget(m_beep = new QCheckBox(QStringLiteral("Sy&gnalizuj dźwiękiem")));
        auto* sounds = new QHBoxLayout();
        m_group = new QButtonGroup(this);
        const char* names[] = {"Dźwięk &1", "Dźwięk &2", "Dźwięk &3"};
        for (int i = 0; i < 3; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(names[i]));
            m_group->addButton(r, i);
            sounds->addWidget(r);
            // clicked is used so that a sound is heard when the user picks it; setChecked in Load
            // and Defaults does not emit it and stays silent.
            connect(r, &QRadioButton::clicked, this,
                    [i] { platform::CTonePlayer::Instance().Play(platform::FinishSoundTones(i)); });
        }
        layout->addLayout(sounds);
        // Switching the signal off disables the sound buttons but leaves the chosen one checked,
        // so Store still keeps the choice.
        connect(m_beep, &QCheckBox::toggled, this, [this](bool on) {
            for (QAbstractButton* b : m_group->buttons()) b->setEnabled(on);
        });
        auto* hint = new QGroupBox(QStringLiteral("Podpowiedź słownikowa"));
        auto* hl = new QVBoxLayout(hint);
        hl->addWidget(m_outcome = new QComboBox());
        for (const char* name : g_hintOutcomeNames) m_outcome->addItem(QString::fromUtf8(name));
        layout->addWidget(hint);
        layout->addStretch();
    }
    void Load() override
    {
        m_beep->setChecked(m_s.m_beepOnFinishTranslation);
        // button() returns null for an id that is not in the group, so an unknown saved mode
        // leaves the buttons as they are.
        if (QAbstractButton* b = m_group->button(m_s.m_beepModeOnFinishTranslation)) b->setChecked(true);
        // toggled is emitted only when the check box changes. If the loaded value equals the
        // present one, the handler does not run, so the buttons are set here as well.
        for (QAbstractButton* b : m_group->buttons()) b->setEnabled(m_beep->isChecked());
        // Only the value 1 selects the second entry; other values show the first, and Store then
        // writes 0.
        m_outcome->setCurrentIndex(m_s.m_trWordsOutcome == 1 ? 1 : 0);
    }
    void Store() override
    {
        m_s.m_beepOnFinishTranslation = m_beep->isChecked();
        // checkedId is -1 when no button is checked, which is saved as sound 0.
        m_s.m_beepModeOnFinishTranslation = std::max(0, m_group->checkedId());
        m_s.m_trWordsOutcome = m_outcome->currentIndex();
    }
    void Defaults() override
    {
        m_beep->setChecked(true);
        m_group->button(0)->setChecked(true);
        m_outcome->setCurrentIndex(0);
    }

private:
    CWebSettings& m_s;
    QCheckBox* m_beep;
    QButtonGroup* m_group;
    QComboBox* m_outcome;
};

// ---- Parameters ---------------------------------------------------------

class CParametersPage : public CWebOptionsPage {
public:
    CParametersPage(CWebSettings& s, QWidget* parent) : CWebOptionsPage(QStringLiteral("Parametry"), parent), m_s(s)
    {
        auto* group = new QGroupBox(QStringLiteral("Pisownia "));
        auto* gl = new QVBoxLayout(group);
        gl->addWidget(m_all = new QCheckBox(QStringLiteral("&Nie tłumacz wyrazów pisanych wielkimi literami (np. KORVALEN)")));
        gl->addWidget(m_first = new QCheckBox(QStringLiteral("Nie &tłumacz wyrazów pisanych z wielkiej litery (np. Dravolin)")));
        gl->addWidget(m_pron = new QCheckBox(QStringLiteral("z &wyjątkiem zaimków (You, Him)")));
        // The exception for pronouns makes sense only while capitalised words are left
        // untranslated, so its box follows m_first.
        connect(m_first, &QCheckBox::toggled, m_pron, &QWidget::setEnabled);
        auto* layout = new QVBoxLayout(Body());
        layout->addWidget(group);
        layout->addStretch();
    }
    void Load() override
    {
        m_all->setChecked(m_s.m_dontTranslateAllCapitalized);
        m_first->setChecked(m_s.m_dontTranslateFirstCapitalized);
        m_pron->setChecked(m_s.m_translateFirstCapitalizedPron);
        // Needed besides the connection, because loading an unchanged m_first emits no toggled
        // signal and m_pron would keep its old state.
        m_pron->setEnabled(m_first->isChecked());
    }
    void Store() override
    {
        m_s.m_dontTranslateAllCapitalized = m_all->isChecked();
        m_s.m_dontTranslateFirstCapitalized = m_first->isChecked();
        // The value is saved even while the box is disabled, so the choice is back when m_first is
        // checked again.
        m_s.m_translateFirstCapitalizedPron = m_pron->isChecked();
    }
    void Defaults() override
    {
        m_all->setChecked(true);
        m_first->setChecked(false);
        m_pron->setChecked(false);
    }

private:
    CWebSettings& m_s;
    QCheckBox *m_all, *m_first, *m_pron;
};

// ---- Grammar ------------------------------------------------------------

class CWebGrammarPage : public CWebOptionsPage {
public:
    // The position of a text in the two arrays is its button id and also the number saved in the
    // settings and given to the engine. Reordering the texts would therefore change the meaning of
    // saved settings.
    CWebGrammarPage(CWebSettings& s, QWidget* parent) : CWebOptionsPage(QStringLiteral("Gramatyka"), parent), m_s(s)
    {
        const char* you[] = {"Automatyczne", "ty (on)", "ty (ona)", "wy (oni)", "wy (one)", "Automatyczne, duża litera",
                             "Ty (on)", "Ty (ona)", "Wy (oni)", "Wy (one)", "Pan", "Pani", "Panowie", "Panie", "Państwo"};
        const char* me[] = {"Automatyczne", "ja (on)", "ja (ona)"};
        auto* layout = new QHBoxLayout(Body());
        auto* youBox = new QGroupBox(QStringLiteral("Tłumaczenie zaimka \"YOU\""));
        auto* yl = new QGridLayout(youBox);
        m_you = new QButtonGroup(this);
        for (int i = 0; i < 15; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(you[i]));
            m_you->addButton(r, i);
            // Eight buttons fill the first column and seven the second: button 7 goes to row 7 of
            // column 0, button 10 ("Pan") to row 2 of column 1.
            yl->addWidget(r, i % 8, i / 8);
        }
        auto* meBox = new QGroupBox(QStringLiteral("Tłumaczenie zaimka \"I\""));
        auto* ml = new QVBoxLayout(meBox);
        m_me = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(me[i]));
            m_me->addButton(r, i);
            ml->addWidget(r);
        }
        ml->addStretch();
        layout->addWidget(youBox);
        layout->addWidget(meBox);
    }
    void Load() override
    {
        // The clamp keeps the id within the group, as button() would otherwise return null and the
        // call on it would fail. A saved 20 selects button 14, a saved -1 button 0.
        m_you->button(std::clamp(m_s.m_translateYou, 0, 14))->setChecked(true);
        m_me->button(std::clamp(m_s.m_translateI, 0, 2))->setChecked(true);
    }
    void Store() override
    {
        m_s.m_translateYou = std::max(0, m_you->checkedId());
        m_s.m_translateI = std::max(0, m_me->checkedId());
        // The two globals are set here directly, in addition to the values in the settings, so
        // they change as soon as this page is stored.
        g_TranslateYou = m_s.m_translateYou;
        g_TranslateI = m_s.m_translateI;
    }
    void Defaults() override
    {
        m_you->button(0)->setChecked(true);
        m_me->button(0)->setChecked(true);
    }

private:
    CWebSettings& m_s;
    QButtonGroup *m_you, *m_me;
};

// ---- Contexts -----------------------------------------------------------

class CProfilePage : public CWebOptionsPage {
public:
    // The checked contexts come from the engine's own list and not from m_s; the settings hold
    // just the automatic choice and its mode. The index in m_mode is the saved mode, so its three
    // texts have to stay in this order.
    CProfilePage(CWebSettings& s, QWidget* parent) : CWebOptionsPage(QStringLiteral("Kontekst tłumaczenia"), parent), m_s(s)
    {
        auto* layout = new QVBoxLayout(Body());
        layout->addWidget(m_list = new QListWidget());
        layout->addWidget(m_auto = new QCheckBox(QStringLiteral("Automatyczny wybór kontekstu")));
        layout->addWidget(m_mode = new QComboBox());
        m_mode->addItems({QStringLiteral("Tekst ogólny"), QStringLiteral("Tekst fachowy"), QStringLiteral("Tekst mieszany")});
    }
    void Load() override
    {
        m_list->clear();
        // The engine's present contexts are passed in, and the returned items say which of them
        // are checked. Loading again rebuilds the list and drops ticks that were not stored.
        for (const Edition31::CContextItem& item : Edition31::BuildContextItems(true, Edition31::EngineContexts())) {
            auto* row = new QListWidgetItem(FromEngine(item.name), m_list);
            // The context number travels with the row, so Store does not have to derive it from
            // the row's position.
            row->setData(Qt::UserRole, item.number);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
        }
        m_auto->setChecked(m_s.m_autoContext);
        m_mode->setCurrentIndex(std::clamp(m_s.m_autoContextMode, 0, 2));
    }
    void Store() override
    {
        m_s.m_autoContext = m_auto->isChecked();
        m_s.m_autoContextMode = m_mode->currentIndex();
        // This is a reference to the engine's vector, so clearing and refilling it changes the
        // engine's list in place. The numbers end up in the order of the rows, and no ticks leave
        // the vector empty.
        std::vector<int>& contexts = Edition31::EngineContexts();
        contexts.clear();
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->checkState() == Qt::Checked) contexts.push_back(m_list->item(i)->data(Qt::UserRole).toInt());
    }
    void Defaults() override
    {
        // Clears the ticks on the page alone; the engine's contexts stay until Store.
        for (int i = 0; i < m_list->count(); ++i) m_list->item(i)->setCheckState(Qt::Unchecked);
        m_auto->setChecked(false);
        m_mode->setCurrentIndex(1);
    }

private:
    CWebSettings& m_s;
    QListWidget* m_list;
    QCheckBox* m_auto;
    QComboBox* m_mode;
};

// ---- User dictionaries --------------------------------------------------

class CUserDictionariesPage : public CWebOptionsPage {
public:
    // The widgets here only display and forward: m_page keeps the paths, rows, selection and
    // details, and works on the same dictionary manager the engine consults. After a change to
    // m_page, Refill brings the widgets into line with it.
    CUserDictionariesPage(CWebSettings& s, QWidget* parent)
        : CWebOptionsPage(QStringLiteral("Słowniki użytkownika"), parent), m_s(s),
          m_page(Edition31::GetUserDictionaryManager())
    {
        auto* layout = new QVBoxLayout(Body());
        layout->addWidget(m_on = new QCheckBox(QStringLiteral("&Włącz obsługę słowników użytkownika")));
        auto* group = new QGroupBox(QStringLiteral("Lista używanych słowników"));
        auto* gl = new QGridLayout(group);
        gl->addWidget(m_list = new QListWidget(), 0, 0, 4, 1);
        auto* edit = new QPushButton(QStringLiteral("&Edycja"));
        auto* add = new QPushButton(QStringLiteral("D&odaj"));
        auto* remove = new QPushButton(QStringLiteral("&Usuń"));
        gl->addWidget(edit, 0, 1);
        gl->addWidget(add, 1, 1);
        gl->addWidget(remove, 2, 1);
        layout->addWidget(group);
        auto* info = new QGridLayout();
        info->addWidget(new QLabel(QStringLiteral("Opis:")), 0, 0);
        info->addWidget(m_description = new QLineEdit(), 0, 1);
        info->addWidget(new QLabel(QStringLiteral("Kierunek tłumaczenia:")), 1, 0);
        info->addWidget(m_direction = new QLineEdit(), 1, 1);
        info->addWidget(new QLabel(QStringLiteral("Liczba haseł:")), 2, 0);
        info->addWidget(m_count = new QLineEdit(), 2, 1);
        for (QLineEdit* e : {m_description, m_direction, m_count}) e->setReadOnly(true);
        layout->addLayout(info);
        connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
            // The selection has to be set before OnSelChangeList, which works from it, and
            // ShowDetails comes last to show the resulting fields. Row -1 means that nothing is
            // selected.
            m_page.m_selection = row;
            m_page.OnSelChangeList();
            ShowDetails();
        });
        connect(add, &QPushButton::clicked, this, [this] {
            const QString path = QFileDialog::getOpenFileName(
                this, QString(), QString(),
                QStringLiteral("Słowniki użytkownika DV3 (*.dvu);;Pliki tekstowe (*.txt);;Wszystkie pliki (*)"));
            // An empty path means that the file dialog was cancelled.
            if (path.isEmpty()) return;
            m_page.OnAdd(ToEngine(path));
            Refill();
        });
        connect(remove, &QPushButton::clicked, this, [this] {
            if (m_page.m_selection < 0) return;
            m_page.OnRemove();
            Refill();
        });
        connect(edit, &QPushButton::clicked, this, [this] {
            // The edition 3.1 editor, in its Polish form with the web texts.
            Edition31::CUserDictEditorWnd editor(this, std::max(0, m_page.m_selection), true);
            // Has to be set before exec, which does not return until the editor is closed.
            editor.SetWebTexts(true);
            editor.exec();
            // Dictionaries made or opened in the editor join the page's list.
            m_page.m_paths = editor.GetPaths();
            // The rows are made again from the new paths before Refill copies them into the list
            // widget.
            m_page.FillDictionaryList();
            Refill();
        });
    }
    void Load() override
    {
        CStringArray paths;
        for (const CString& p : m_s.m_userDictionaries) paths.Add(p);
        // Opens the page object with a copy of the saved paths, so adding and removing entries
        // does not touch the list in the settings before Store.
        m_page.Open(m_s.m_userDictionariesOn, paths);
        m_on->setChecked(m_page.m_on != 0);
        Refill();
    }
    void Store() override
    {
        m_s.m_userDictionariesOn = m_on->isChecked();
        // The check box is read directly, while the paths come from m_page, which has followed the
        // additions, removals and the editor.
        m_s.m_userDictionaries = m_page.m_paths;
    }
    void Defaults() override { m_on->setChecked(false); }

private:
    // Rebuilds the list widget from m_page and restores the selection. It is called after each
    // change made through the buttons and at the end of Load.
    void Refill()
    {
        // Clearing and filling the list would emit currentRowChanged, and its handler would
        // overwrite m_page.m_selection before it is restored below.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (const CString& row : m_page.m_rows) m_list->addItem(FromEngine(row));
        // A selection of -1 or one past the end sets no current row, for example when the list has
        // become empty.
        if (m_page.m_selection >= 0 && m_page.m_selection < m_list->count()) m_list->setCurrentRow(m_page.m_selection);
        // With the signals blocked the row handler does not run, so its two remaining steps are
        // done by hand here.
        m_page.OnSelChangeList();
        ShowDetails();
    }
    void ShowDetails()
    {
        m_description->setText(FromEngine(m_page.m_description));
        m_direction->setText(FromEngine(m_page.m_direction));
        m_count->setText(QString::number(m_page.m_headwordCount));
    }
    CWebSettings& m_s;
    Edition31::CUserDictionariesPage m_page;
    QCheckBox* m_on;
    QListWidget* m_list;
    QLineEdit *m_description, *m_direction, *m_count;
};

// ---- Words never translated ---------------------------------------------

class CNotTranslatedPage : public CWebOptionsPage {
public:
    // The page edits the word list of the given translator through m_owner, and m_page holds the
    // rows with one selection flag for each. Without a translator there is no owner: the page can
    // still be opened, but adding is disabled.
    CNotTranslatedPage(Edition31::CTranslatorBase* translator, QWidget* parent)
        : CWebOptionsPage(QStringLiteral("Wyrazy nietłumaczone"), parent)
    {
        if (translator) m_owner = std::make_unique<Edition31::CTranslatorListOwner>(*translator);
        auto* group = new QGroupBox(QStringLiteral("Lista wyrazów"));
        auto* gl = new QGridLayout(group);
        gl->addWidget(m_list = new QListWidget(), 0, 0, 5, 1);
        m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_add = new QPushButton(QStringLiteral("Dodaj..."));
        m_remove = new QPushButton(QStringLiteral("Usuń"));
        m_removeAll = new QPushButton(QStringLiteral("Usuń wszystkie"));
        m_edit = new QPushButton(QStringLiteral("Edytuj..."));
        gl->addWidget(m_add, 0, 1);
        gl->addWidget(m_remove, 1, 1);
        gl->addWidget(m_removeAll, 2, 1);
        gl->addWidget(m_edit, 3, 1);
        auto* layout = new QVBoxLayout(Body());
        layout->addWidget(group);
        // The page has no defaults of its own.
        if (auto* defaults = findChild<QPushButton*>(QStringLiteral("defaults1200"))) defaults->setEnabled(false);
        // The flags in m_page are updated first, because UpdateButtons asks m_page what the
        // present selection allows.
        connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { TakeSelection(); UpdateButtons(); });
        connect(m_add, &QPushButton::clicked, this, [this] {
            bool ok = false;
            const QString word = QInputDialog::getText(this, WebString(5014), QString(), QLineEdit::Normal, {}, &ok);
            // Cancelling or entering nothing but blanks changes nothing. The trimmed text serves
            // this test alone; the word is passed on as typed.
            if (!ok || word.trimmed().isEmpty()) return;
            m_page.AddWord(ToEngine(word));
            Show();
        });
        connect(m_edit, &QPushButton::clicked, this, [this] {
            // Besides guarding the command, this is the condition for the search below: it stops
            // at a set selection flag, so CanEdit has to mean that there is one.
            if (!m_page.CanEdit()) return;
            int row = 0;
            while (!m_page.m_selected[static_cast<size_t>(row)]) ++row;
            bool ok = false;
            const QString word = QInputDialog::getText(this, WebString(5015), QString(), QLineEdit::Normal,
                                                       FromEngine(m_page.m_rows[static_cast<size_t>(row)]), &ok);
            if (!ok || word.trimmed().isEmpty()) return;
            m_page.EditSelected(ToEngine(word));
            Show();
        });
        connect(m_remove, &QPushButton::clicked, this, [this] {
            // The change takes effect without a later Apply and Cancel does not undo it, so the
            // user is asked first.
            if (!AskYesNo(this, WebString(102), WebString(5012))) return;
            m_page.RemoveSelected();
            Show();
        });
        connect(m_removeAll, &QPushButton::clicked, this, [this] {
            if (!AskYesNo(this, WebString(102), WebString(5013))) return;
            m_page.RemoveAll();
            Show();
        });
    }
    void Load() override
    {
        // get() is null when the page was made without a translator, so Fill receives a null owner
        // in that case.
        m_page.Fill(m_owner.get());
        Show();
    }
    // Changes of this page take effect at once.
    void Store() override {}

private:
    // Copies the selection from the widget to m_page; Show does the opposite. Both sizes are
    // checked, so a list and a flag array of different lengths are compared only as far as both
    // reach.
    void TakeSelection()
    {
        for (int i = 0; i < m_list->count() && i < static_cast<int>(m_page.m_selected.size()); ++i)
            m_page.m_selected[static_cast<size_t>(i)] = m_list->item(i)->isSelected();
    }
    void Show()
    {
        // Without the blocker the clearing and selecting below would call TakeSelection, which
        // would overwrite the flags in m_page while they are still being read.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (size_t i = 0; i < m_page.m_rows.size(); ++i) {
            // The row has to exist in the widget before its selection can be restored.
            m_list->addItem(FromEngine(m_page.m_rows[i]));
            if (i < m_page.m_selected.size() && m_page.m_selected[i]) m_list->item(static_cast<int>(i))->setSelected(true);
        }
        // The selection handler did not run while the signals were blocked, so the buttons are
        // refreshed explicitly.
        UpdateButtons();
    }
    void UpdateButtons()
    {
        // Adding depends on the owner alone; the other three buttons follow the rows and selection
        // that m_page knows.
        m_add->setEnabled(m_owner != nullptr);
        m_edit->setEnabled(m_page.CanEdit());
        m_remove->setEnabled(m_page.CanRemove());
        m_removeAll->setEnabled(m_page.CanRemoveAll());
    }
    // Declared before m_page and so destroyed after it, which keeps the owner alive as long as the
    // page object that was given its pointer.
    std::unique_ptr<Edition31::CTranslatorListOwner> m_owner;
    Edition31::CNotTranslatedPage m_page;
    QListWidget* m_list;
    QPushButton *m_add, *m_remove, *m_removeAll, *m_edit;
};

}  // namespace

// Builds the frame common to the pages: a bold title, a line, the body and a button for the
// defaults. It runs before the constructor of the derived page, which puts its own controls into
// the body.
CWebOptionsPage::CWebOptionsPage(const QString& header, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(header);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* line = new QFrame();
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(title);
    layout->addWidget(line);
    m_body = new QWidget();
    // The stretch factor gives spare height to the body, so the title stays at the top and the
    // button at the bottom.
    layout->addWidget(m_body, 1);
    auto* defaults = new QPushButton(QStringLiteral("&Domyślne"));
    // The page of untranslated words looks the button up by this name to disable it; change the
    // name in both places.
    defaults->setObjectName(QStringLiteral("defaults1200"));
    auto* row = new QHBoxLayout();
    row->addStretch();
    row->addWidget(defaults);
    layout->addLayout(row);
    // The call is virtual and happens at the click, when the derived page is complete, so it
    // reaches that page's own Defaults.
    connect(defaults, &QPushButton::clicked, this, [this] { Defaults(); });
}

// Creates and loads the pages, builds the tree and opens the page shown last. The settings are
// held by reference and have to outlive the dialog. The translator may be null, which the last
// page allows for.
CWebOptionsDlg::CWebOptionsDlg(CWebSettings& settings, Edition31::CTranslatorBase* translator, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("Opcje programu"));
    m_tree = new QTreeWidget();
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(200);
    m_stack = new QStackedWidget();
    // The order counts: the index here is also the index in the stack, in names and in kPageData,
    // and SetHotKeyRegistrar casts entry 1 to the hot-key page.
    m_pages = {new CWebProgramPage(settings, this),    new CWebHotKeyPage(settings, this),
               new CWebTranslationPage(settings, this), new CParametersPage(settings, this),
               new CWebGrammarPage(settings, this),     new CProfilePage(settings, this),
               new CUserDictionariesPage(settings, this), new CNotTranslatedPage(translator, this)};
    for (CWebOptionsPage* page : m_pages) {
        m_stack->addWidget(page);
        page->Load();
    }
    const char* names[] = {"Program", "Gorący klawisz", "Tłumaczenie", "Parametry", "Gramatyka", "Konteksty",
                           "Słowniki użytkownika", "Wyrazy nietłumaczone"};
    QTreeWidgetItem* program = nullptr;
    QTreeWidgetItem* translation = nullptr;
    for (int i = 0; i < 8; ++i) {
        QTreeWidgetItem* item = nullptr;
        // Pages 0 and 2 become the top entries of the tree. Page 1 goes under "Program" and pages
        // 3 to 7 under "Tłumaczenie"; a parent has to come before its children in this loop.
        if (i == 0 || i == 2) {
            item = new QTreeWidgetItem(m_tree);
            (i == 0 ? program : translation) = item;
        } else {
            item = new QTreeWidgetItem(i == 1 ? program : translation);
        }
        item->setText(0, QString::fromUtf8(names[i]));
        // The tree item carries the page's id, so a click can be turned into a page without
        // knowing its place in the tree.
        item->setData(0, Qt::UserRole, kPageData[i]);
    }
    m_tree->expandAll();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The current item can be null, for example when the tree loses its items.
        if (item) ShowPage(item->data(0, Qt::UserRole).toInt());
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Anuluj"));
    buttons->button(QDialogButtonBox::Apply)->setText(QStringLiteral("&Zastosuj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CWebOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Apply stores and saves but leaves the dialog open; OK goes through accept, which closes it
    // when saving worked.
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { Apply(); });
    auto* top = new QHBoxLayout();
    top->addWidget(m_tree);
    top->addWidget(m_stack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
    resize(640, 440);
    // Comes last because ShowPage needs the filled stack and tree. An unknown saved id leads to
    // page id 0.
    ShowPage(settings.m_lastOptionsPage);
}

CWebOptionsDlg::~CWebOptionsDlg() = default;

void CWebOptionsDlg::SetHotKeyRegistrar(std::function<bool(int, int)> registrar)
{
    // The cast is unchecked and relies on the hot-key page being entry 1 of m_pages. The pages
    // were loaded in the constructor, so the rows shown then are not registered by this call.
    static_cast<CWebHotKeyPage*>(m_pages[1])->SetRegistrar(std::move(registrar));
}

// Shows the page with this id and marks its tree item, whether the call came from the tree or from
// code. An id that is not found is replaced by 0.
void CWebOptionsDlg::ShowPage(int data)
{
    for (int i = 0; i < 8; ++i) {
        if (kPageData[i] != data) continue;
        m_stack->setCurrentIndex(i);
        // Remembered on display and not on Apply, so the page is known to the settings object even
        // after Cancel; it reaches the file with the next Save.
        m_settings.m_lastOptionsPage = data;
        QTreeWidgetItemIterator it(m_tree);
        for (; *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == data && m_tree->currentItem() != *it) {
                // Changing the current item would emit currentItemChanged and call ShowPage again
                // from inside itself.
                const QSignalBlocker block(m_tree);
                m_tree->setCurrentItem(*it);
            }
        return;
    }
    // The test ends the recursion: if id 0 were not in kPageData either, the shown page would
    // simply stay.
    if (data != 0) ShowPage(0);
}

int CWebOptionsDlg::GetShownPage() const
{
    // An empty stack has index -1; the clamp keeps the access within the eight entries.
    return kPageData[std::clamp(m_stack->currentIndex(), 0, 7)];
}

// Finds a page by its id in kPageData, not by its position, and returns null for an unknown id.
// Apply uses the result without a test, so the ids it lists have to be in that table.
CWebOptionsPage* CWebOptionsDlg::GetPage(int data) const
{
    for (int i = 0; i < 8; ++i)
        if (kPageData[i] == data) return m_pages[static_cast<size_t>(i)];
    return nullptr;
}

// Stores the pages, passes the settings on and saves them. The result tells whether the file was
// written; on false the settings object already holds the new values.
bool CWebOptionsDlg::Apply()
{
    // In the order the pages hand their values over.
    for (int data : {13, 14, 10, 1, 0, 12, 11}) GetPage(data)->Store();
    // Has to follow the Store calls, which put the values from the controls into the settings that
    // are passed on here.
    m_settings.PushToEngine();
    // Dictionaries added on the page take their lexeme ids as those loaded at start did.
    Edition31::GetUserDictionaryManager().ResolveLexemeIds();
    if (m_settings.Save()) return true;
    QMessageBox::warning(this, WebString(102), QStringLiteral("Nie można zapisać ustawień programu."));
    return false;
}

// If saving fails, the dialog stays open after the warning, so the user can try again or cancel.
void CWebOptionsDlg::accept()
{
    if (Apply()) QDialog::accept();
}
