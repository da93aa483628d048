// The speech options dialog: control layout, list filling and the handlers
// that hand each choice to the speech object.
#include "SpeechOptionsDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace {
QString Id(int id) { return QString::number(id); }
}  // namespace

// The controls are built first, then filled from the speech object, then connected. From there
// each change goes straight into the speech object; OK merely closes the dialog, with nothing left
// to apply.
CSpeechOptionsDlg::CSpeechOptionsDlg(CSpeech& speech, QWidget* parent) : QDialog(parent), m_speech(speech)
{
    setWindowTitle(QStringLiteral("Opcje syntezy"));
    setObjectName(Id(IDD));
    m_editSample = new QLineEdit(this);
    m_editSample->setObjectName(Id(IDC_SAMPLE));
    m_btnTest = new QPushButton(QStringLiteral("&Test"), this);
    m_btnTest->setObjectName(Id(IDC_TEST));
    // Without this the button would become the default one while it has the focus, and Enter would
    // press it instead of OK.
    m_btnTest->setAutoDefault(false);
    m_comboVoice = new QComboBox(this);
    m_comboVoice->setObjectName(Id(IDC_VOICE));
    m_sliderRate = new QSlider(Qt::Horizontal, this);
    m_sliderRate->setObjectName(Id(IDC_RATE));
    m_comboFormat = new QComboBox(this);
    m_comboFormat->setObjectName(Id(IDC_FORMAT));
    m_sliderVolume = new QSlider(Qt::Vertical, this);
    m_sliderVolume->setObjectName(Id(IDC_VOLUME));
    // Position 0 at the top, as position = maximum - volume puts the loudest end there.
    m_sliderVolume->setInvertedAppearance(true);
    // Wheel up and Page Up now lower the position, which raises the volume, in line with the
    // inverted appearance.
    m_sliderVolume->setInvertedControls(true);
    auto* defaults = new QPushButton(QStringLiteral("&Domyślne"), this);
    defaults->setObjectName(Id(IDC_DEFAULTS));
    defaults->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(Id(1));
    ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_editSample, 0, 0, 1, 2);
    grid->addWidget(m_btnTest, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Głos:"), this), 1, 0);
    grid->addWidget(m_comboVoice, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Szybkość:"), this), 2, 0);
    grid->addWidget(m_sliderRate, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Format:"), this), 3, 0);
    grid->addWidget(m_comboFormat, 3, 1);
    auto* volume = new QHBoxLayout;
    volume->addWidget(new QLabel(QStringLiteral("Głośność"), this));
    volume->addWidget(m_sliderVolume);
    grid->addLayout(volume, 1, 2, 3, 1);
    grid->addWidget(defaults, 4, 1);
    grid->addWidget(ok, 4, 2);

    // The filling must come before the connections. The first item added to an empty combo box
    // makes index 0 current, and a connected handler would then overwrite the chosen index before
    // it is read.
    OnInitDialog();

    connect(m_comboFormat, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeFormat(); });
    connect(m_comboVoice, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeVoice(); });
    connect(m_sliderRate, &QSlider::valueChanged, this, &CSpeechOptionsDlg::OnRateMoved);
    connect(m_sliderVolume, &QSlider::valueChanged, this, &CSpeechOptionsDlg::OnVolumeMoved);
    connect(m_btnTest, &QPushButton::clicked, this, [this] { OnTest(); });
    connect(defaults, &QPushButton::clicked, this, [this] { OnDefaults(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CSpeechOptionsDlg::OnInitDialog()
{
    // The voices, formats and the engine's values come from a started voice.
    m_speech.Start();
    m_editSample->setText(m_strSample);
    for (int k = 0; k < kSpeechFormatCount; ++k)
        m_comboFormat->addItem(QString::fromLatin1(SpeechFormatText(k)), SpeechFormatNumber(k));
    m_comboFormat->setCurrentIndex(m_speech.m_nChosenFormatIndex);
    // Without a voice the list stays empty and m_tokens too, so OnSelChangeVoice has nothing to
    // select and returns.
    if (platform::CSpeechVoice* voice = m_speech.Voice()) {
        m_tokens = voice->Voices();
        for (size_t i = 0; i < m_tokens.size(); ++i)
            m_comboVoice->addItem(m_tokens[i].description, int(i));
        m_comboVoice->setCurrentIndex(m_speech.m_nChosenVoiceIndex);
    }
    m_sliderVolume->setRange(0, 100);
    m_sliderVolume->setTickPosition(QSlider::TicksBothSides);
    m_sliderVolume->setTickInterval(10);
    m_sliderVolume->setSingleStep(5);
    m_sliderVolume->setPageStep(10);
    // The position counts down from the loudest end: volume 80 stands at 100 - 80 = 20.
    m_sliderVolume->setValue(m_sliderVolume->maximum() - int(m_speech.m_nChosenVolume));
    // The range has to precede the value, since a slider clamps to its current range: under Qt's
    // default of 0 to 99 a rate of -3 would become 0.
    m_sliderRate->setRange(-10, 10);
    m_sliderRate->setSingleStep(1);
    m_sliderRate->setPageStep(2);
    m_sliderRate->setValue(m_speech.m_nChosenRate);
}

void CSpeechOptionsDlg::OnSelChangeFormat()
{
    int index = m_comboFormat->currentIndex();
    if (index < 0)
        return;
    // The engine gets the format number kept as item data, while the speech object remembers the
    // list index, which is what OnInitDialog selects again.
    m_speech.SetFormat(m_comboFormat->itemData(index).toInt());
    m_speech.m_nChosenFormatIndex = index;
}

void CSpeechOptionsDlg::OnSelChangeVoice()
{
    int index = m_comboVoice->currentIndex();
    // Rows and m_tokens are filled in the same order, so the row is also the token's index; -1
    // means no selection.
    if (index < 0 || index >= int(m_tokens.size()))
        return;
    m_speech.SetVoice(m_tokens[size_t(index)]);
    m_speech.m_nChosenVoiceIndex = index;
}

// Works out the position without touching a slider. Line steps move by one, page steps stop at the
// limits: position 9 with page 2 and maximum 10 gives min(10, 11) = 10.
int CSpeechOptionsDlg::ScrollPosition(int code, int position, int minimum, int maximum, int page, int thumb)
{
    switch (code) {
    case SB_LINEUP:
        return position > minimum ? position - 1 : position;
    case SB_LINEDOWN:
        return position < maximum ? position + 1 : position;
    case SB_PAGEUP:
        return position <= minimum ? position : std::max(minimum, position - page);
    case SB_PAGEDOWN:
        return position >= maximum ? position : std::min(maximum, position + page);
    case SB_TOP:
        return minimum;
    case SB_BOTTOM:
        return maximum;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb position is passed on unclamped; setValue in the callers limits it to the
        // range.
        return thumb;
    default:
        return position;
    }
}

void CSpeechOptionsDlg::OnHScroll(int code, int thumb)
{
    QSlider* s = m_sliderRate;
    int position = ScrollPosition(code, s->value(), s->minimum(), s->maximum(), s->pageStep(), thumb);
    // Blocked so that setValue does not also run OnRateMoved and set the rate a second time.
    QSignalBlocker block(s);
    s->setValue(position);
    // Read back from the slider, since setValue may have clamped the position.
    m_speech.SetRate(s->value());
}

void CSpeechOptionsDlg::OnVScroll(int code, int thumb)
{
    QSlider* s = m_sliderVolume;
    int position = ScrollPosition(code, s->value(), s->minimum(), s->maximum(), s->pageStep(), thumb);
    QSignalBlocker block(s);
    s->setValue(position);
    // Page Up from position 20 goes to 10, which sets the volume to 90.
    m_speech.SetVolume(s->maximum() - s->value());
}

void CSpeechOptionsDlg::OnRateMoved(int position) { m_speech.SetRate(position); }

void CSpeechOptionsDlg::OnVolumeMoved(int position) { m_speech.SetVolume(m_sliderVolume->maximum() - position); }

// Each value is shown with signals blocked and then handed over directly. A slider or list that
// already shows the engine's value sends no change signal, so relying on signals could leave a
// different value in force.
void CSpeechOptionsDlg::OnDefaults()
{
    {
        QSignalBlocker block(m_sliderRate);
        m_sliderRate->setValue(m_speech.m_nEngineRate);
    }
    m_speech.SetRate(m_speech.m_nEngineRate);
    {
        QSignalBlocker block(m_sliderVolume);
        m_sliderVolume->setValue(m_sliderVolume->maximum() - int(m_speech.m_nEngineVolume));
    }
    m_speech.SetVolume(int(m_speech.m_nEngineVolume));
    {
        QSignalBlocker block(m_comboFormat);
        m_comboFormat->setCurrentIndex(m_speech.m_nEngineFormatIndex);
    }
    // Takes the index just selected and also records it as the chosen one; the voice below works
    // alike.
    OnSelChangeFormat();
    {
        QSignalBlocker block(m_comboVoice);
        m_comboVoice->setCurrentIndex(m_speech.m_nEngineVoiceIndex);
    }
    OnSelChangeVoice();
}

void CSpeechOptionsDlg::OnTest()
{
    m_strSample = m_editSample->text();
    // Opening the dialog only displays the stored format and voice, so both are put into force
    // here before the sample is spoken.
    OnSelChangeFormat();
    OnSelChangeVoice();
    if (!m_speech.IsAvailable())
        return;
    if (m_speech.IsStopped())
        m_speech.Speak(m_strSample.toStdU16String());
    else
        m_speech.Stop();
}
