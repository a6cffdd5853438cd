/*
 * Shows a tree above a read-only memo that follows the current node, and remembers the window's
 * place, size, splitter and Stay On Top state in the settings. The constructor loads a
 * SynHelpGeometry and applies it, and closeEvent builds a new one from the live window and saves
 * it. The checkable action and the window flag hold the same on-top state, and setStayOnTop keeps
 * the two equal.
 */
#include "sqledit/NodeTreeWindow.h"

#include "core/SettingsStore.h"
#include "shell/TfrmTarnwellMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

namespace tarnwell {

SynHelpGeometry SynHelpGeometry::load(double splitterShare) {
    SynHelpGeometry g;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    // The default puts the window at the right screen edge: 1024 - 238 = 786. It uses the default
    // width, as the stored one is read later.
    g.Left = screenWidth - g.Width;
    // bottom() is the last pixel row inside the frame, so + 1 is the first row below it and + 2
    // leaves a gap. A strip at 0 with height 100 has bottom 99 and gives Top 102.
    if (TfrmTarnwellMain* strip = mainWindow())
        g.Top = strip->frameGeometry().bottom() + 1 + 2;
    // A share of 0.5 gives 185 of the default 370. A stored Height read below does not change this
    // default.
    g.SplitterPos = int(g.Height * splitterShare);

    auto s = openSettingsRoot();
    s->beginGroup(QLatin1String(kSynHelpGroup));
    // value goes in as the default and comes out as the setting. A stored value of another type
    // counts as missing and is overwritten with the default.
    auto intValue = [&s](const char* key, int& value) {
        const QString name = QLatin1String(key);
        if (hasValueOfType(*s, name, ValueType::Int))
            value = readInt(*s, name, value);
        else
            writeInt(*s, name, value);
    };
    intValue("Left", g.Left);
    intValue("Top", g.Top);
    intValue("Width", g.Width);
    intValue("Height", g.Height);
    intValue("SplitterPos", g.SplitterPos);
    if (hasValueOfType(*s, QStringLiteral("OnTop"), ValueType::Bool))
        g.OnTop = readBool(*s, QStringLiteral("OnTop"), true);
    else
        writeBool(*s, QStringLiteral("OnTop"), g.OnTop);
    // A stored value may be any int; sums of these (the window's right edge,
    // the memo's share) must not overflow.
    constexpr int kLimit = 1 << 20;
    g.Left = qBound(-kLimit, g.Left, kLimit);
    g.Top = qBound(-kLimit, g.Top, kLimit);
    g.Width = qBound(1, g.Width, kLimit);
    g.Height = qBound(1, g.Height, kLimit);
    // Height must be bounded before this line, because it is the upper limit here.
    g.SplitterPos = qBound(0, g.SplitterPos, g.Height);
    return g;
}

void SynHelpGeometry::save() const {
    auto s = openSettingsRoot();
    s->beginGroup(QLatin1String(kSynHelpGroup));
    writeInt(*s, QStringLiteral("Left"), Left);
    writeInt(*s, QStringLiteral("Top"), Top);
    writeInt(*s, QStringLiteral("Width"), Width);
    writeInt(*s, QStringLiteral("Height"), Height);
    writeBool(*s, QStringLiteral("OnTop"), OnTop);
    writeInt(*s, QStringLiteral("SplitterPos"), SplitterPos);
}

NodeTreeWindow::NodeTreeWindow(WindowKind kind, double splitterShare, QWidget* parent)
    : TarnwellWindow(kind, parent), m_tree(new NodeTree), m_memo(new QPlainTextEdit),
      m_splitter(new QSplitter(Qt::Vertical)) {
    setWindowFlag(Qt::Tool);
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Lucida Console"), 9);
    font.setStyleHint(QFont::Monospace);
    m_memo->setFont(font);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_memo);
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);
    // When the tree has no current item the pointer is null and nodeData returns an empty text,
    // which clears the memo.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { m_memo->setPlainText(nodeData(item).Text); });
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);

    const SynHelpGeometry g = SynHelpGeometry::load(splitterShare);
    setGeometry(g.Left, g.Top, g.Width, g.Height);
    // SplitterPos may equal Height, which would leave the memo a size of 0, so it gets at least 1.
    m_splitter->setSizes({g.SplitterPos, qMax(1, g.Height - g.SplitterPos)});
    m_onTop = new QAction(QStringLiteral("Stay On Top"), this);
    m_onTop->setCheckable(true);
    connect(m_onTop, &QAction::toggled, this, &NodeTreeWindow::setStayOnTop);
    m_onTop->setChecked(g.OnTop);
    // setChecked emits toggled only on a change, so with OnTop false setStayOnTop does not run.
    // This line sets the flag in both cases.
    setWindowFlag(Qt::WindowStaysOnTopHint, g.OnTop);
}

QMenu* NodeTreeWindow::createPopup() {
    auto* popup = new QMenu(this);
    popup->addAction(m_onTop);
    // The menu is the context object of the connection, so the connection ends when the menu is
    // deleted.
    connect(m_tree, &QWidget::customContextMenuRequested, popup, [this, popup](const QPoint& at) {
        // A right-click selects the node under it first.
        if (QTreeWidgetItem* item = m_tree->itemAt(at))
            m_tree->setCurrentItem(item);
        popup->popup(m_tree->viewport()->mapToGlobal(at));
    });
    return popup;
}

// Called directly, setChecked re-enters this method through toggled. The inner call changes the
// flag, and the outer one then finds it equal and returns.
void NodeTreeWindow::setStayOnTop(bool on) {
    if (m_onTop->isChecked() != on)
        m_onTop->setChecked(on);
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing a window flag hides the window, so its visibility has to be read before and
    // restored after.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
}

void NodeTreeWindow::closeEvent(QCloseEvent* e) {
    // geometry() leaves out the window frame, as setGeometry in the constructor does, so the
    // window does not drift from one session to the next.
    const QRect r = geometry();
    SynHelpGeometry g;
    g.Left = r.left();
    g.Top = r.top();
    g.Width = r.width();
    g.Height = r.height();
    g.OnTop = m_onTop->isChecked();
    g.SplitterPos = m_splitter->sizes().value(0);
    g.save();
    TarnwellWindow::closeEvent(e);
}

} // namespace tarnwell
