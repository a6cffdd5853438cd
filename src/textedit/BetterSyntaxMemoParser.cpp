/*
 * Keeps a table of named elements with their styles and answers QScintilla's questions about
 * colour, paper and font from it. m_elements, m_defined and m_current run in parallel, so one
 * index addresses the same element in each. color(), paper() and font() go from style number to
 * element and then through elementStyle(), where a colour of -1 is replaced by the editor's own.
 * Changes made through the setters or loadStyles() end in changed(), which emits the signal.
 */
#include "textedit/BetterSyntaxMemoParser.h"

#include "core/SettingsStore.h"
#include "core/WinColor.h"
#include "textedit/SqlStyler.h"

#include <QSettings>

namespace tarnwell {

namespace {

// Packs red lowest and blue highest: rgb(160, 0, 0) is 160, while rgb(0, 0, 160) is 160 << 16 =
// 10485760.
constexpr int rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

} // namespace

TBetterSyntaxMemoParser::TBetterSyntaxMemoParser(Definition definition, QObject* parent)
    : QsciLexer(parent), m_definition(definition) {
    using S = ElementStyle;
    if (definition == Definition::Sql) {
        // The names are also the subgroup names in the settings store, so changing a spelling
        // would cut off styles users have already saved.
        m_elements = {{"Comment", StyleComment},        {"String", StyleString},
                      {"SQL Keyword", StyleKeyword},    {"Operator", StyleOperator},
                      {"Indentifier", StyleIdentifier}, {"Number", StyleNumber},
                      {"Default", StyleDefault}};
        // Must follow the order of m_elements above. The values are bold, italic, underline,
        // background, foreground; comments, for example, are italic and green on the editor's
        // background.
        m_defined = {S{false, true, false, -1, rgb(0, 128, 0)},
                     S{false, false, false, -1, rgb(128, 0, 128)},
                     S{true, false, false, -1, rgb(0, 0, 160)},
                     S{false, false, false, -1, rgb(160, 0, 0)},
                     S{false, false, false, -1, -1},
                     S{false, false, false, -1, rgb(0, 128, 128)},
                     S{false, false, false, -1, -1}};
    } else {
        m_elements = {{"Default", StyleDefault}};
        m_defined = {S{}};
    }
    // Has to precede the three calls below, since they read m_current through elementStyle().
    m_current = m_defined;
    setDefaultFont(font(StyleDefault));
    setDefaultColor(color(StyleDefault));
    setDefaultPaper(paper(StyleDefault));
}

const char* TBetterSyntaxMemoParser::language() const {
    return m_definition == Definition::Sql ? "SQL" : "Plain text";
}

// An empty string tells that the style number is not used by this definition.
QString TBetterSyntaxMemoParser::description(int style) const {
    const Element* e = elementFor(style);
    return e ? e->name : QString();
}

QStringList TBetterSyntaxMemoParser::styleNames() const {
    QStringList names;
    for (const Element& e : m_elements)
        names << e.name;
    return names;
}

int TBetterSyntaxMemoParser::indexOf(const QString& name) const {
    for (int i = 0; i < m_elements.size(); ++i)
        if (m_elements[i].name == name)
            return i;
    return -1;
}

const TBetterSyntaxMemoParser::Element* TBetterSyntaxMemoParser::elementFor(int style) const {
    for (const Element& e : m_elements)
        if (e.style == style)
            return &e;
    return nullptr;
}

// Works on a copy, so -1 stays in m_current and the element follows later changes of the editor
// colours. An unknown name yields a plain style whose colours are still -1.
TBetterSyntaxMemoParser::ElementStyle
TBetterSyntaxMemoParser::elementStyle(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0)
        return ElementStyle();
    ElementStyle s = m_current[i];
    if (s.bgColor < 0)
        s.bgColor = m_backColor;
    if (s.fgColor < 0)
        s.fgColor = m_foreColor;
    return s;
}

// m_defined is not changed after the constructor, so this gives the original style whatever has
// been set or loaded since.
TBetterSyntaxMemoParser::ElementStyle
TBetterSyntaxMemoParser::definedStyle(const QString& name) const {
    const int i = indexOf(name);
    return i < 0 ? ElementStyle() : m_defined[i];
}

// An unknown name is ignored and emits nothing. A colour of -1 is stored as it is and keeps
// following the editor's default.
void TBetterSyntaxMemoParser::setElementStyle(const QString& name, const ElementStyle& style) {
    const int i = indexOf(name);
    if (i < 0)
        return;
    m_current[i] = style;
    changed();
}

void TBetterSyntaxMemoParser::loadStyles(const QString& group) {
    auto s = openSettingsRoot();
    s->beginGroup(group);
    const QStringList present = s->childGroups();
    for (int i = 0; i < m_elements.size(); ++i) {
        if (!present.contains(m_elements[i].name))
            continue;
        // Serves as the fallback for each missing value. Its colours are already resolved, so a
        // missing colour takes on the editor colour in force at this moment.
        const ElementStyle now = elementStyle(m_elements[i].name);
        s->beginGroup(m_elements[i].name);
        m_current[i] =
            ElementStyle{readBool(*s, "Bold", now.bold), readBool(*s, "Italic", now.italic),
                         readBool(*s, "Underline", now.underline),
                         readInt(*s, "BGColor", now.bgColor), readInt(*s, "FGColor", now.fgColor)};
        s->endGroup();
    }
    s->endGroup();
    // Emitted once for the whole load, even when the group held no elements.
    changed();
}

void TBetterSyntaxMemoParser::saveStyles(const QString& group) const {
    auto s = openSettingsRoot();
    s->beginGroup(group);
    for (const Element& e : m_elements) {
        // Writes resolved colours: an element with foreground -1 in an editor with black text is
        // stored as 0, and after a later load it holds 0 itself.
        const ElementStyle st = elementStyle(e.name);
        s->beginGroup(e.name);
        writeBool(*s, "Bold", st.bold);
        writeBool(*s, "Italic", st.italic);
        writeBool(*s, "Underline", st.underline);
        writeInt(*s, "BGColor", st.bgColor);
        writeInt(*s, "FGColor", st.fgColor);
        s->endGroup();
    }
    s->endGroup();
}

// A point size of zero or less becomes 10. The fields are set before the lexer defaults, because
// font(), color() and paper() compute from them.
void TBetterSyntaxMemoParser::setEditorLook(const QString& fontFamily, int pointSize, int foreColor,
                                            int backColor) {
    m_fontFamily = fontFamily;
    m_pointSize = pointSize > 0 ? pointSize : 10;
    m_foreColor = foreColor;
    m_backColor = backColor;
    setDefaultFont(font(StyleDefault));
    setDefaultColor(color(StyleDefault));
    setDefaultPaper(paper(StyleDefault));
    changed();
}

// The result has one entry per byte, not per character, so a two-byte UTF-8 letter takes two.
// startsInComment matters for SQL alone.
QByteArray TBetterSyntaxMemoParser::styleText(const QByteArray& utf8, bool startsInComment) const {
    if (m_definition == Definition::PlainText)
        return QByteArray(utf8.size(), StyleDefault);
    return styleSqlText(utf8, startsInComment);
}

bool TBetterSyntaxMemoParser::isOpenBlockStyle(int style) const {
    return m_definition == Definition::Sql && style == StyleComment;
}

// Style numbers without an element fall back to the editor's text colour, as paper() does with the
// background.
QColor TBetterSyntaxMemoParser::color(int style) const {
    const Element* e = elementFor(style);
    return colorFromStored(e ? elementStyle(e->name).fgColor : m_foreColor);
}

QColor TBetterSyntaxMemoParser::paper(int style) const {
    const Element* e = elementFor(style);
    return colorFromStored(e ? elementStyle(e->name).bgColor : m_backColor);
}

// Starts from the editor font and adds the element's flags; an unknown style gets the font without
// them. The hint steers Qt to a fixed-width substitute if the family is not installed.
QFont TBetterSyntaxMemoParser::font(int style) const {
    QFont f(m_fontFamily, m_pointSize);
    f.setStyleHint(QFont::Monospace);
    if (const Element* e = elementFor(style)) {
        const ElementStyle st = elementStyle(e->name);
        f.setBold(st.bold);
        f.setItalic(st.italic);
        f.setUnderline(st.underline);
    }
    return f;
}

void TBetterSyntaxMemoParser::changed() {
    Q_EMIT stylesChanged();
}

} // namespace tarnwell
