#pragma once

#include <QObject>

namespace tarnwell {

class TBetterSyntaxMemoParser;

// The two highlighters every editor shares: parMain (SQL) and parPlain (plain
// text). Whoever builds the main window creates one instance before
// loadSettings() runs and keeps it for the whole run; it registers the style
// loading step of loadSettings(). Editors built while none exists get no
// highlighter.
class Highlighters : public QObject {
    Q_OBJECT
public:
    explicit Highlighters(QObject* parent = nullptr);
    ~Highlighters() override;

    TBetterSyntaxMemoParser* parMain() const { return m_main; }
    TBetterSyntaxMemoParser* parPlain() const { return m_plain; }

    // The instance alive now, or null.
    static Highlighters* current();

private:
    TBetterSyntaxMemoParser* m_main;
    TBetterSyntaxMemoParser* m_plain;
    int m_hookId = 0;
};

} // namespace tarnwell
