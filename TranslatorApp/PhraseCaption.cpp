// The caption strip of a sentence-beside-sentence column.
#include "PhraseCaption.h"

#include "InterfaceStrings.h"

#include "PaneCaption.h"

#include <QFontMetrics>
#include <QPainter>

// Draws a one-line strip with a light top and left edge and a dark bottom and right edge, and
// writes a column label followed by a language name on it. The constructor loads the four texts
// and LoadStrings can load them again. The two public flags pick among them each time GetText
// runs, so code that changes a flag must also call update() to make it show.
CPhraseCaption::CPhraseCaption(QWidget* parent) : QWidget(parent)
{
    LoadStrings();
}

void CPhraseCaption::LoadStrings()
{
    m_source = InterfaceText::Ui(" Zdania źródłowe.   Jezyk: ");
    m_translation = InterfaceText::Ui(" Zdania wynikowe.   Jezyk: ");
    m_english = InterfaceText::Ui(" ANGIELSKI    ");
    m_polishName = InterfaceText::Ui(" POLSKI    ");
}

QString CPhraseCaption::GetText() const
{
    // In the interface language of the moment, which may have changed since
    // the strings were loaded.
    return InterfaceText::Translate(m_sourceColumn ? m_source : m_translation) +
           InterfaceText::Translate(m_polish ? m_polishName : m_english);
}

void CPhraseCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect r = rect();
    const QPalette& pal = palette();
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    // One pixel is taken off each side so that the fill does not cover the edge lines just drawn.
    r.adjust(1, 1, -1, -1);
    painter.fillRect(r, pal.color(QPalette::Button));
    painter.setFont(CPaneCaption::GuiFont());
    painter.setPen(Qt::black);
    const QString text = GetText();
    // Measured with the font just painted, so GetLastTextWidth gives 0 before the first paint.
    m_textWidth = QFontMetrics(painter.font()).horizontalAdvance(text);
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
