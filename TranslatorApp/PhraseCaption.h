// CPhraseCaption: the strip above a column of the sentence-beside-sentence
// window naming the column and its language.
#pragma once

#include <QString>
#include <QWidget>

class CPhraseCaption : public QWidget {
public:
    explicit CPhraseCaption(QWidget* parent = nullptr);

    bool m_sourceColumn = false;
    bool m_polish = false;

    // Reloads the column and language texts.
    void LoadStrings();
    // The caption followed by the language name.
    QString GetText() const;
    int GetLastTextWidth() const { return m_textWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_source, m_translation, m_english, m_polishName;
    int m_textWidth = 0;
};
