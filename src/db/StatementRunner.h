#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tarnwell {

class IBDataSet;

// One message row of the editor's Error/Info list.
struct ResultMessage {
    enum Kind { Error = 0, Info = 1 };
    Kind kind = Info;
    QString text;
    bool operator==(const ResultMessage&) const = default;
};

// What executing the editor's text came to; the window shows it.
struct ExecuteOutcome {
    bool succeeded = false;
    int statementType = 0;
    bool showRows = false;  // the dataset is open with rows for the grid
    bool live = false;      // the open rows can be edited
    bool cancelled = false; // stopped on request: no error of the text
    QList<ResultMessage> messages;
    // The server's (or recorder's) text of a failure, line breaks kept.
    QString errorMessage;
};

// Runs one statement on a dataset: selects open live, everything else executes
// and goes to the script recorder; updates and deletes report the rows they
// touched, the plan follows when asked for. Errors come back as the outcome,
// never as exceptions; a statement stopped on request reports "Statement cancelled".
class StatementRunner {
public:
    // Hands an executed statement to the script recorder; may throw
    // EScriptRecordError (the statement still ran and was committed).
    using Recorder = std::function<void(const QString& statement)>;

    explicit StatementRunner(Recorder recorder) : m_recorder(std::move(recorder)) {}

    // Rows a started statement fetches before it counts as done.
    static constexpr int FirstRows = 200;

    ExecuteOutcome run(IBDataSet& ds, const QString& text, bool showPlan) const;
    // The same on the connection's worker: returns at once, done comes with the
    // outcome once the statement has ended (at once when it is refused).
    void start(IBDataSet& ds, const QString& text, bool showPlan,
               std::function<void(const ExecuteOutcome&)> done) const;

private:
    ExecuteOutcome outcome(IBDataSet& ds, const QString& error, bool failed, bool cancelled,
                           bool showPlan) const;

    Recorder m_recorder;
};

// The recorder every SQL editor uses: RecordStatement with the login user.
StatementRunner::Recorder defaultRecorder();

} // namespace tarnwell
