// End-to-end journeys with whole documents in DV3: a long text translated
// with the same lines and spacing as the batch translator, closing the window
// during a translation, the sentence-beside-sentence window, the window's
// place and title, and the finishing sounds.
#include "Dv3EndToEnd.h"

#include "ChildFrame.h"
#include "PhraseEditCtrl.h"
#include "PhraseFrame.h"
#include "PhraseView.h"
#include "TonePlayer.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <cstring>
#include <mutex>
#include <string>

namespace {

// Sentences of the kinds a user's documents hold: commas, numbers with
// units, abbreviations at the end of a line, quotations, brackets, money,
// questions.
const char* const kSentences[] = {
    "The ship sailed west at 35°W.",
    "Then, almost nobody came to the meeting.",
    "The ticket cost ten dollars.",
    "My brother works in a bank in the city.",
    "She said that the weather would be good tomorrow.",
    "Do you know where the station is?",
    "We bought bread, milk and cheese.",
    "The children played in the garden until dark.",
    "He reads a book every week.",
    "The old house stood on a hill (near the river).",
    "They will visit their parents in June.",
    "It was a cold morning, and the streets were empty.",
    "The teacher asked a difficult question.",
    "Our car needs new tyres.",
    "I have never seen such a big dog!",
    "The price of oil rose by 5 percent.",
    "Please close the window.",
    "The museum opens at nine o'clock.",
    "Mr. Smith lives next door.",
    "The company sold 300 cars last year.",
    "Where did you put my keys?",
    "The river flows through the town.",
    "The report was written by a young engineer.",
    "A cup of tea costs two dollars.",
    "The film was long, but interesting.",
    "The house was sold for $1.5 million.",
    "They cancelled the concert on May 3, but nobody knew why.",
    "So far, the company was able to grow in its own way.",
    "The wind reached 90 kilometres an hour (56 miles per hour).",
    "The bridge is a cousin of the old tower.",
    "A man was arrested in connection with the fire on March 21.",
};

// A few hundred lines of one or two sentences, with a blank line now and then.
QString LongDocument(int lines)
{
    const int count = static_cast<int>(std::size(kSentences));
    QStringList text;
    for (int i = 0; i < lines; ++i) {
        if (i % 29 == 28) {
            text << QString();
            continue;
        }
        QString line = QString::fromUtf8(kSentences[i % count]);
        if (i % 3 == 1)
            line += QLatin1Char(' ') + QString::fromUtf8(kSentences[(i * 7 + 3) % count]);
        text << line;
    }
    return text.join(QLatin1Char('\n'));
}

// The batch translator on the same text: one output line per input line.
QStringList BatchTranslation(const QString& text, const std::string& folder)
{
    const QString input = QString::fromStdString(folder + "/batch-input.txt");
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toUtf8() + '\n');
    file.close();
    const std::filesystem::path data(DATA_DIR);
    QProcess process;
    process.start(QString::fromStdString((data.parent_path() / "dvtrans").string()),
                  {QStringLiteral("--data"), QString::fromStdString(data.string()), QStringLiteral("--dir"),
                   QStringLiteral("engpol"), input});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out.split(QLatin1Char('\n'));
}

// A line with each run of letters and digits as "w": its spacing and punctuation.
QString SpacingOf(const QString& line)
{
    QString shape;
    bool inWord = false;
    for (const QChar c : line) {
        const bool letter = c.isLetterOrNumber();
        if (letter && !inWord)
            shape += QLatin1Char('w');
        else if (!letter)
            shape += c;
        inWord = letter;
    }
    return shape;
}

// What the finishing sounds would send to the sound system.
class RecordingSink : public platform::IToneSink {
public:
    explicit RecordingSink(bool works, std::mutex& mutex, size_t& samples)
        : m_works(works), m_mutex(mutex), m_samples(samples) {}
    bool Open(int, QString& error) override
    {
        if (!m_works)
            error = QStringLiteral("no device in the test");
        return m_works;
    }
    bool Write(const std::vector<int16_t>& samples) override
    {
        std::lock_guard lock(m_mutex);
        m_samples += samples.size();
        return true;
    }
    void Close() override {}

private:
    bool m_works;
    std::mutex& m_mutex;
    size_t& m_samples;
};

class DocumentEndToEnd : public Dv3EndToEnd {};

TEST_F(DocumentEndToEnd, LongDocumentHasTheBatchTranslatorsLinesAndSpacing)
{
    const QString text = LongDocument(300);
    const QStringList batch = BatchTranslation(text, m_root);
    if (batch.isEmpty())
        GTEST_SKIP() << "dvtrans is not built beside the data folder";
    Start();
    PutSource(text);
    TranslateAll();
    const QStringList translated = TranslationEdit().toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(translated.size(), batch.size());
    // A word may be chosen otherwise where the document gives it context (the
    // batch translator takes each line as a text of its own); the spacing
    // and punctuation may not differ.
    int same = 0;
    int reported = 0;
    for (int i = 0; i < batch.size() && reported < 10; ++i) {
        same += translated[i] == batch[i];
        if (SpacingOf(translated[i]) == SpacingOf(batch[i]))
            continue;
        ++reported;
        ADD_FAILURE() << "line " << i + 1 << " of\n  " << text.split(QLatin1Char('\n'))[i].toStdString()
                      << "\nDV3:     " << translated[i].toStdString() << "\ndvtrans: " << batch[i].toStdString();
    }
    EXPECT_GE(same, batch.size() * 9 / 10);
}

TEST_F(DocumentEndToEnd, EveryLineKeepsItsIndentTheFirstOneToo)
{
    Start();
    PutSource(QStringLiteral("    I see the house.\n  You see the car.\n\tWe go home."));
    TranslateAll();
    const QStringList lines = TranslationEdit().toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    for (const auto& [line, indent] : {std::pair{0, "    "}, std::pair{1, "  "}, std::pair{2, "\t"}}) {
        SCOPED_TRACE(lines[line].toStdString());
        EXPECT_TRUE(lines[line].startsWith(QLatin1String(indent)));
        EXPECT_FALSE(lines[line].at(static_cast<int>(std::strlen(indent))).isSpace());
    }
}

TEST_F(DocumentEndToEnd, ClosingDuringATranslationStopsItAndClosesAfterwards)
{
    StoreInt("WarningAfterModifiedTranslated", 0);
    Start();
    // Long enough that the translation handles events many times.
    const QString text = LongDocument(300);
    const int lines = static_cast<int>(text.split(QLatin1Char('\n')).size());

    // The user closes, then keeps the window at the save question: the
    // translation stopped where it was, and the next one runs in full.
    PutSource(text);
    bool closeAccepted = true;
    std::function<void()> closeOnceWriting = [&] {
        if (TranslationEdit().toPlainText().isEmpty()) {
            QTimer::singleShot(5, closeOnceWriting);
            return;
        }
        closeAccepted = Frame().close();
    };
    WhileTranslating(closeOnceWriting);
    bool asked = false;
    std::function<void()> answerCancel = [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
                if (button->text().contains(QStringLiteral("Anuluj")))
                    button->click();
            return;
        }
        QTimer::singleShot(10, answerCancel);
    };
    QTimer::singleShot(0, answerCancel);
    TranslateAll();
    EXPECT_FALSE(closeAccepted); // remembered, not done, while busy
    const int partial = static_cast<int>(TranslationEdit().toPlainText().split(QLatin1Char('\n')).size());
    EXPECT_LT(partial, lines);
    EXPECT_FALSE(Frame().IsBusy());
    EXPECT_FALSE(SourceEdit().isReadOnly());
    // The close runs once the translation is over: the question comes, and Cancel keeps all.
    for (int i = 0; i < 100 && !asked; ++i)
        QTest::qWait(10);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(m_app->m_closing, 0);

    TranslateAll();
    QStringList full = TranslationEdit().toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(full.size(), lines);
    // Every line with two sentences has both translated.
    EXPECT_GT(full[1].count(QLatin1Char('.')) + full[1].count(QLatin1Char('?')) + full[1].count(QLatin1Char('!')), 1);

    // Without the question the window closes after the translation stops.
    StoreInt("AskToSaveOnClose", 0);
    m_app->GetSettings().m_askToSaveOnClose = 0;
    WhileTranslating(closeOnceWriting);
    TranslateAll();
    QTest::qWait(50);
    EXPECT_FALSE(Frame().isVisible());
}

TEST_F(DocumentEndToEnd, SentenceBesideSentenceShowsThePairsAndClosesWithoutATrace)
{
    Start();
    PutSource(QStringLiteral("I have a big dog.\nMy brother works in a bank."));
    TranslateAll();
    ASSERT_FALSE(TranslationEdit().toPlainText().isEmpty());
    QMdiArea* area = Frame().findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 1);

    Document().GetSourcePane()->GetEdit().setFocus();
    Frame().OnCommand(ID_MAIN_SENTENCE_BESIDE);
    QTest::qWait(50);
    ASSERT_EQ(area->subWindowList().size(), 2);
    auto* phrase = qobject_cast<CPhraseFrame*>(area->activeSubWindow()->widget());
    ASSERT_NE(phrase, nullptr);
    EXPECT_TRUE(phrase->IsFilled());
    const QString left = phrase->GetLeftView()->GetEdit().toPlainText();
    const QString right = phrase->GetRightView()->GetEdit().toPlainText();
    EXPECT_TRUE(left.contains(QStringLiteral("I have a big dog.")));
    EXPECT_TRUE(left.contains(QStringLiteral("My brother works in a bank.")));
    EXPECT_TRUE(right.contains(QStringLiteral("psa")));
    EXPECT_TRUE(right.contains(QStringLiteral("banku")));
    EXPECT_TRUE(area->activeSubWindow()->windowTitle().endsWith(QStringLiteral(" ( Zdanie | Zdanie )")));
    EXPECT_FALSE(Document().GetSourcePane()->GetEdit().isEnabled());

    // F6 on it closes it: only the document's window is left, usable again.
    Frame().OnCommand(ID_MAIN_SENTENCE_BESIDE);
    QTest::qWait(50);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(Document().GetSourcePane()->GetEdit().isEnabled());

    // Its close button does the same.
    Frame().OnCommand(ID_MAIN_SENTENCE_BESIDE);
    QTest::qWait(50);
    ASSERT_EQ(area->subWindowList().size(), 2);
    phrase = qobject_cast<CPhraseFrame*>(area->activeSubWindow()->widget());
    ASSERT_NE(phrase, nullptr);
    phrase->GetCloseButton()->click();
    QTest::qWait(50);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(DocumentEndToEnd, WindowOpensOnMostOfTheScreenAndKeepsTheUsersPlaceAndTitle)
{
    Start();
    const QRect area = Frame().screen()->availableGeometry();
    const QRect first = Frame().geometry();
    EXPECT_GE(first.width(), area.width() * 3 / 4);
    EXPECT_GE(first.height(), area.height() * 3 / 4);
    EXPECT_LE((first.center() - area.center()).manhattanLength(), 2);
    EXPECT_GT(first.top(), area.top());

    // The title keeps the document's name through a translation (marked
    // as changed afterwards).
    const QString title = Frame().windowTitle();
    EXPECT_TRUE(title.contains(QStringLiteral(" - [Dokument"))) << title.toStdString();
    PutSource(QStringLiteral("I have a big dog."));
    TranslateAll();
    EXPECT_TRUE(Frame().windowTitle().startsWith(title.chopped(1))) << Frame().windowTitle().toStdString();

    // The place the user gave the window comes back at the next start.
    const QRect chosen(area.left() + 40, area.top() + 60, std::min(area.width() - 60, kMainFrameMinWidth + 20),
                       area.height() / 2);
    Frame().setGeometry(chosen);
    SourceEdit().SetModify(FALSE);
    TranslationEdit().SetModify(FALSE);
    StoreInt("AskToSaveOnClose", 0);
    m_app->GetSettings().m_askToSaveOnClose = 0;
    EXPECT_TRUE(Frame().close());
    Stop();
    Start();
    EXPECT_EQ(Frame().geometry(), chosen);
}

TEST_F(DocumentEndToEnd, FinishingSoundsPlayTheirTonesOrSayOnceThatThereIsNoDevice)
{
    std::mutex mutex;
    size_t samples = 0;
    platform::CTonePlayer& player = platform::CTonePlayer::Instance();
    player.SetSink(std::make_unique<RecordingSink>(true, mutex, samples));
    StoreInt("BeepOnFinishTranslation", 1);
    Start();
    struct Row {
        const char* name;
        int mode;
        int milliseconds;
    };
    const Row rows[] = {{"single", 0, 100}, {"triple", 1, 320}, {"trill", 2, 400}, {"none", 3, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_app->GetSettings().m_beepModeOnFinishTranslation = row.mode;
        {
            std::lock_guard lock(mutex);
            samples = 0;
        }
        PutSource(QStringLiteral("I have a big dog."));
        TranslateAll();
        player.WaitUntilDone();
        std::lock_guard lock(mutex);
        const int rate = platform::CTonePlayer::kSampleRate;
        EXPECT_EQ(samples, platform::RenderTones(platform::FinishSoundTones(row.mode), rate).size());
        EXPECT_NEAR(static_cast<double>(samples), row.milliseconds * rate / 1000.0, 3.0);
    }

    // No device: the status bar says so once; translating goes on.
    player.SetSink(std::make_unique<RecordingSink>(false, mutex, samples));
    m_app->GetSettings().m_beepModeOnFinishTranslation = 0;
    for (int i = 0; i < 2; ++i) {
        PutSource(QStringLiteral("I have a big dog."));
        TranslateAll();
        player.WaitUntilDone();
        QTest::qWait(20);
        const QString said = Frame().statusBar()->currentMessage();
        if (i == 0)
            EXPECT_TRUE(said.contains(QStringLiteral("urządzenia dźwiękowego"))) << said.toStdString();
        Frame().statusBar()->clearMessage();
    }
    EXPECT_TRUE(player.IsDeviceMissing());
    EXPECT_TRUE(Frame().statusBar()->currentMessage().isEmpty());
    player.SetSink(platform::MakeSystemToneSink());
}

} // namespace
