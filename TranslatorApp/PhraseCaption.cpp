// The caption strip of a sentence-beside-sentence column.
#include "PhraseCaption.h"

#include "PaneCaption.h"

#include <QFontMetrics>
#include <QPainter>

CPhraseCaption::CPhraseCaption(QWidget* parent) : QWidget(parent)
{
    LoadStrings();
}

void CPhraseCaption::LoadStrings()
{
    m_source = QString::fromUtf8(" Zdania źródłowe.   Jezyk: ");
    m_translation = QString::fromUtf8(" Zdania wynikowe.   Jezyk: ");
    m_english = QString::fromUtf8(" ANGIELSKI    ");
    m_polishName = QString::fromUtf8(" POLSKI    ");
}

QString CPhraseCaption::GetText() const
{
    return (m_sourceColumn ? m_source : m_translation) + (m_polish ? m_polishName : m_english);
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
    r.adjust(1, 1, -1, -1);
    painter.fillRect(r, pal.color(QPalette::Button));
    painter.setFont(CPaneCaption::GuiFont());
    painter.setPen(Qt::black);
    const QString text = GetText();
    m_textWidth = QFontMetrics(painter.font()).horizontalAdvance(text);
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
