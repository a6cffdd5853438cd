#pragma once

#include "textedit/QsciHeaders.h"
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace tarnwell {

// A highlighter shared by many editors: it holds the element styles (colours
// and font flags) and lexes text on behalf of each editor that uses it. Every
// change emits stylesChanged(), on which the editors re-apply the styles.
class TBetterSyntaxMemoParser : public QsciLexer {
    Q_OBJECT
public:
    enum class Definition { Sql, PlainText };

    struct Element {
        QString name;
        int style = 0;
    };

    // What the settings store keeps per element. Colours are stored values
    // (red in the low byte); -1 means "the editor's default colour".
    struct ElementStyle {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int bgColor = -1;
        int fgColor = -1;
        bool operator==(const ElementStyle&) const = default;
    };

    explicit TBetterSyntaxMemoParser(Definition definition, QObject* parent = nullptr);

    Definition definition() const { return m_definition; }
    const char* language() const override; // "SQL" or "Plain text"
    QString description(int style) const override;

    // The editable elements in definition order, and their names.
    const QList<Element>& elements() const { return m_elements; }
    QStringList styleNames() const;

    // The element's style with editor defaults resolved to real colours.
    ElementStyle elementStyle(const QString& name) const;
    // The element's style as the definition gives it (colours may be -1).
    ElementStyle definedStyle(const QString& name) const;
    void setElementStyle(const QString& name, const ElementStyle& style);

    // Reads/writes "Bold", "Italic", "Underline", "BGColor", "FGColor" of
    // every element under group + "/" + element name of the settings root.
    // Elements without a key keep their style.
    void loadStyles(const QString& group);
    void saveStyles(const QString& group) const;

    // The editor look every element builds on: font and default colours
    // (stored colour values).
    void setEditorLook(const QString& fontFamily, int pointSize, int foreColor, int backColor);
    QString fontFamily() const { return m_fontFamily; }

    // One style number per byte of utf8 (see styleSqlText()).
    QByteArray styleText(const QByteArray& utf8, bool startsInComment) const;
    // Whether the style of the byte before a line start leaves a comment open.
    bool isOpenBlockStyle(int style) const;

    QColor color(int style) const override;
    QColor paper(int style) const override;
    QFont font(int style) const override;
    QColor defaultColor(int style) const override { return color(style); }
    QColor defaultPaper(int style) const override { return paper(style); }
    QFont defaultFont(int style) const override { return font(style); }

Q_SIGNALS:
    void stylesChanged();

private:
    const Element* elementFor(int style) const;
    int indexOf(const QString& name) const;
    void changed();

    Definition m_definition;
    QList<Element> m_elements;
    QList<ElementStyle> m_defined;
    QList<ElementStyle> m_current;
    QString m_fontFamily = QStringLiteral("Courier New");
    int m_pointSize = 10;
    int m_foreColor = 0;
    int m_backColor = 0xffffff;
};

} // namespace tarnwell
