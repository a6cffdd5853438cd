/*
 * Creates the two parsers as children of one object and publishes that object through a file-level
 * pointer that current() reads.
 */
#include "textedit/Highlighters.h"

#include "core/SettingsStore.h"
#include "textedit/BetterSyntaxMemoParser.h"

namespace tarnwell {

namespace {
Highlighters* g_current = nullptr;
}

Highlighters::Highlighters(QObject* parent)
    : QObject(parent),
      m_main(new TBetterSyntaxMemoParser(TBetterSyntaxMemoParser::Definition::Sql, this)),
      m_plain(new TBetterSyntaxMemoParser(TBetterSyntaxMemoParser::Definition::PlainText, this)) {
    m_main->setObjectName(QStringLiteral("parMain"));
    m_plain->setObjectName(QStringLiteral("parPlain"));
    g_current = this;
    // The hook captures this, so the destructor has to remove it before the object is gone.
    m_hookId = addLoadSettingsHook(LoadSettingsStep::LoadStyles,
                                   [this] { m_main->loadStyles(QLatin1String(kSettingsGroup)); });
}

Highlighters::~Highlighters() {
    removeLoadSettingsHook(m_hookId);
    // A later instance may have taken over the pointer, and then it has to stay.
    if (g_current == this)
        g_current = nullptr;
}

Highlighters* Highlighters::current() {
    return g_current;
}

} // namespace tarnwell
