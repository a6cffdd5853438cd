#include "IBDataSet.h"

#include "IBDatabase.h"
#include "IBError.h"

namespace tarnwell {

namespace detail {
struct StatementState {
    std::vector<FieldInfo> fields;
};
} // namespace detail

QString IBField::asString() const {
    return {};
}
qint64 IBField::asInteger() const {
    return 0;
}
double IBField::asDouble() const {
    return 0;
}
bool IBField::isNull() const {
    return true;
}
QVariant IBField::value() const {
    return {};
}
const FieldInfo& IBField::info() const {
    return m_ds->fieldInfo(m_column);
}
QString IBField::fieldName() const {
    return info().name;
}

IBDataSet::IBDataSet(IBDatabase* db, QObject* parent)
    : QObject(parent), m_db(db), m_state(std::make_unique<detail::StatementState>()) {}
IBDataSet::~IBDataSet() = default;
void IBDataSet::setSQL(const QString& text) {
    m_sql = QStringList{text};
}
void IBDataSet::clearSQL() {
    m_sql.clear();
}
void IBDataSet::addSQLLine(const QString& line) {
    m_sql.append(line);
}
void IBDataSet::prepare() {}
bool IBDataSet::isPrepared() const {
    return false;
}
void IBDataSet::unprepare() {}
StatementType IBDataSet::statementType() {
    return StatementType::Unknown;
}
QString IBDataSet::plan() {
    return {};
}
int IBDataSet::paramCount() {
    return 0;
}
void IBDataSet::setParam(int, const QVariant&) {}
void IBDataSet::setParams(const QVariantList&) {}
void IBDataSet::clearParams() {}
void IBDataSet::execute() {}
void IBDataSet::open() {}
void IBDataSet::close() {}
bool IBDataSet::isOpen() const {
    return false;
}
void IBDataSet::next() {}
void IBDataSet::first() {}
int IBDataSet::fieldCount() const {
    return int(m_state->fields.size());
}
QString IBDataSet::fieldName(int column) const {
    return fieldInfo(column).name;
}
const FieldInfo& IBDataSet::fieldInfo(int column) const {
    return m_state->fields.at(column);
}
int IBDataSet::fieldIndex(const QString&) const {
    return -1;
}
IBField IBDataSet::fieldByName(const QString& name) const {
    return IBField(this, fieldIndex(name), m_current);
}
qint64 IBDataSet::fetchedRows() const {
    return 0;
}
bool IBDataSet::allFetched() const {
    return true;
}
qint64 IBDataSet::fetchMore(qint64) {
    return 0;
}
void IBDataSet::fetchAll() {}
void IBDataSet::setFetchCallback(int, std::function<void(qint64)>) {}
void IBDataSet::setRequestLive(bool live) {
    m_requestLive = live;
}
bool IBDataSet::canModify() const {
    return false;
}
void IBDataSet::edit() {}
bool IBDataSet::isEditing() const {
    return false;
}
void IBDataSet::setFieldText(const QString&, const QString&) {}
void IBDataSet::setFieldText(int, const QString&) {}
void IBDataSet::setFieldNull(int) {}
void IBDataSet::post() {}
void IBDataSet::cancel() {}
void IBDataSet::setRowValue(qint64, int, const QVariant&) {}
void IBDataSet::invalidate(bool) {}
void IBDataSet::requirePrepared() {}
void IBDataSet::requireOpen() const {}

} // namespace tarnwell
