// Building the pages of the options dialog.
#include "app/TTarnwellColorGrid.h"
#include "app/TfrmTarnwellOptions.h"
#include "shell/Help.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {

// The object name is the member's own name, so the box can be found with findChild.
QCheckBox* checkBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The buddy ties the caption to its control. A caption needs an ampersand before the buddy also
// gives it a shortcut key.
QLabel* labelFor(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The page is made without a parent; addTab in buildForm hands it to the tab widget, which then
// owns it and its children. The other page builders work the same way.
QWidget* TfrmTarnwellOptions::buildGeneralPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    chkShowTips = checkBox(QStringLiteral("Show Tips at Startup"), "chkShowTips", page);
    layout->addWidget(chkShowTips);
    layout->addStretch();
    return page;
}

// A tab widget nested inside the Editor tab. The three inner pages are built here, so every
// control on them exists once buildForm has returned.
QWidget* TfrmTarnwellOptions::buildEditorPage() {
    pgcEditor = new QTabWidget;
    pgcEditor->setObjectName(QStringLiteral("pgcEditor"));
    pgcEditor->addTab(buildEditorOptionsPage(), QStringLiteral("Editor Options"));
    pgcEditor->addTab(buildCompletionPage(), QStringLiteral("ZORUzedur Options"));
    pgcEditor->addTab(buildTemplatesPage(), QStringLiteral("SQL Insight"));
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pgcEditor);
    return page;
}

QWidget* TfrmTarnwellOptions::buildEditorOptionsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    chkAutoIndent = checkBox(QStringLiteral("Auto Indent"), "chkAutoIndent", page);
    chkInsertMode = checkBox(QStringLiteral("Insert Mode"), "chkInsertMode", page);
    chkSyntaxHighlight =
        checkBox(QStringLiteral("Use Syntax Highlighting"), "chkSyntaxHighlight", page);
    layout->addWidget(chkAutoIndent);
    layout->addWidget(chkInsertMode);
    layout->addWidget(chkSyntaxHighlight);
    layout->addStretch();
    return page;
}

// Builds the switches and the delay slider without values; FormCreate sets them and btnOKClick
// reads them back.
QWidget* TfrmTarnwellOptions::buildCompletionPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(QStringLiteral("ZORUzedur"), page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    // The order is fixed: caption i belongs to completionSwitchMembers()[i], which FormCreate and
    // btnOKClick use with the same index. Moving a caption alone would tie it to another setting.
    // Too many captions fail to compile, but too few leave null entries at the end.
    static const char* const captions[kCompletionSwitches] = {
        "SQL Keywords",   "Table Names (including Views)",
        "Field Names",    "Stored Procedure Names",
        "Trigger Names",  "Exception Names",
        "Generator Names"};
    auto* switches = new QGridLayout;
    for (int i = 0; i < kCompletionSwitches; ++i) {
        chkCompletion[i] = new QCheckBox(QLatin1String(captions[i]), page);
        chkCompletion[i]->setObjectName(QStringLiteral("chkCompletion%1").arg(i));
        // Fills downwards, four to a column: switch 5, "Exception Names", lands in row 1 of column
        // 1.
        switches->addWidget(chkCompletion[i], i % 4, i / 4);
    }
    layout->addLayout(switches);

    trkDelay = new QSlider(Qt::Horizontal, page);
    trkDelay->setObjectName(QStringLiteral("trkDelay"));
    // The range also limits what can be stored, since setValue clamps to it. The steps below apply
    // to keys and the wheel; dragging can still stop between two ticks.
    trkDelay->setRange(250, 2000);
    trkDelay->setSingleStep(250);
    trkDelay->setPageStep(250);
    trkDelay->setTickInterval(250);
    trkDelay->setTickPosition(QSlider::TicksBelow);
    layout->addSpacing(8);
    layout->addWidget(labelFor(QStringLiteral("Delay (milliseconds):"), trkDelay, page));
    layout->addWidget(trkDelay);
    // Tick labels at 250, 1000 and 2000: 1000 sits three of seven steps along.
    auto* marks = new QHBoxLayout;
    // The stretches 3 and 4 divide the width in sevenths, so the second label begins about three
    // sevenths along. The last has no stretch and takes just its own width at the right edge.
    marks->addWidget(new QLabel(QStringLiteral("250"), page), 3);
    marks->addWidget(new QLabel(QStringLiteral("1000"), page), 4);
    marks->addWidget(new QLabel(QStringLiteral("2000"), page), 0, Qt::AlignRight);
    layout->addLayout(marks);
    layout->addStretch();
    return page;
}

// Row n of the tree stands for m_templates[n], and memCode shows the code of the current row.
// Sorting must stay off in the tree, as it would break that match.
QWidget* TfrmTarnwellOptions::buildTemplatesPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    lvTemplates = new QTreeWidget(page);
    lvTemplates->setObjectName(QStringLiteral("lvTemplates"));
    // Without the branch decoration the tree looks like a plain list with two columns.
    lvTemplates->setRootIsDecorated(false);
    lvTemplates->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Description")});
    lvTemplates->header()->resizeSection(0, 65);
    lvTemplates->header()->resizeSection(1, 150);
    grid->addWidget(labelFor(QStringLiteral("Templates:"), lvTemplates, page), 0, 0);
    grid->addWidget(lvTemplates, 1, 0);

    auto* buttons = new QVBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("&Add"), page);
    btnEdit = new QPushButton(QStringLiteral("&Edit"), page);
    btnDelete = new QPushButton(QStringLiteral("&Delete"), page);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of these instead of OK.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);

    memCode = new TSyntaxMemoWithStuff(page);
    memCode->setObjectName(QStringLiteral("memCode"));
    grid->addWidget(labelFor(QStringLiteral("Code:"), memCode, page), 2, 0);
    grid->addWidget(memCode, 3, 0, 1, 2);
    // The tree and the code editor share the spare height equally; the two label rows keep their
    // own.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
    return page;
}

// The font box stays empty here and is filled in FormCreate. The sample label gets its font from
// applySampleFont, not from this page.
QWidget* TfrmTarnwellOptions::buildDisplayPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    cmbEditorFont = new QComboBox(page);
    cmbEditorFont->setObjectName(QStringLiteral("cmbEditorFont"));
    cmbFontSize = new QComboBox(page);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    // The sizes are looked up by their text, not by index, so this range can change without
    // touching the code that loads and saves them. A stored size outside 7 to 30 finds no entry,
    // and the first one stays selected.
    for (int size = 7; size <= 30; ++size)
        cmbFontSize->addItem(QString::number(size));
    grid->addWidget(labelFor(QStringLiteral("Editor Font:"), cmbEditorFont, page), 0, 0);
    grid->addWidget(cmbEditorFont, 1, 0);
    grid->addWidget(labelFor(QStringLiteral("Size:"), cmbFontSize, page), 0, 1);
    grid->addWidget(cmbFontSize, 1, 1);
    grid->setColumnStretch(0, 1);

    pnlSample = new QLabel(QStringLiteral("AaBbXxZz"), page);
    pnlSample->setObjectName(QStringLiteral("pnlSample"));
    pnlSample->setAlignment(Qt::AlignCenter);
    pnlSample->setFrameShape(QFrame::StyledPanel);
    pnlSample->setFrameShadow(QFrame::Sunken);
    pnlSample->setMinimumHeight(90);
    grid->addWidget(pnlSample, 2, 0, 1, 2);
    chkShowNulls = checkBox(QStringLiteral("Show <null> in Result Grids"), "chkShowNulls", page);
    grid->addWidget(chkShowNulls, 3, 0, 1, 2);
    // Row 4 is empty and takes the spare height, which keeps the rows above together at the top.
    grid->setRowStretch(4, 1);
    return page;
}

// The element list is filled in FormCreate, where the number of parser styles is known. A choice
// in it sets the colour grid and the three attribute boxes through lstElementsClick.
QWidget* TfrmTarnwellOptions::buildColorsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    lstElements = new QListWidget(page);
    lstElements->setObjectName(QStringLiteral("lstElements"));
    grid->addWidget(labelFor(QStringLiteral("Element:"), lstElements, page), 0, 0);
    // Spans two rows, so the list can be taller than the grid and the attributes beside it.
    grid->addWidget(lstElements, 1, 0, 2, 1);

    clrGrid = new TTarnwellColorGrid(page);
    clrGrid->setObjectName(QStringLiteral("clrGrid"));
    grid->addWidget(labelFor(QStringLiteral("Color:"), clrGrid, page), 0, 1);
    // The grid keeps a size of whole cells, so it is aligned in its layout cell rather than
    // stretched to fill it.
    grid->addWidget(clrGrid, 1, 1, Qt::AlignLeft | Qt::AlignTop);

    auto* attributes = new QGroupBox(QStringLiteral("Attributes"), page);
    auto* boxes = new QVBoxLayout(attributes);
    chkBold = checkBox(QStringLiteral("Bold"), "chkBold", attributes);
    chkItalic = checkBox(QStringLiteral("Italic"), "chkItalic", attributes);
    chkUnderline = checkBox(QStringLiteral("Underline"), "chkUnderline", attributes);
    boxes->addWidget(chkBold);
    boxes->addWidget(chkItalic);
    boxes->addWidget(chkUnderline);
    grid->addWidget(attributes, 1, 2, Qt::AlignTop);

    memSample = new TSyntaxMemoWithStuff(page);
    memSample->setObjectName(QStringLiteral("memSample"));
    memSample->setReadOnly(true);
    grid->addWidget(memSample, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    return page;
}

// Creates every control the dialog uses, and so must run before connectControls and FormCreate,
// which use the pointers unchecked. Nothing is connected to the dialog's slots yet, so adding
// entries here triggers no handler.
void TfrmTarnwellOptions::buildForm() {
    pgcOptions = new QTabWidget(this);
    pgcOptions->setObjectName(QStringLiteral("pgcOptions"));
    pgcOptions->addTab(buildGeneralPage(), QStringLiteral("General"));
    // Reserved for later preferences; never shown.
    const int preferences = pgcOptions->addTab(new QWidget, QStringLiteral("Preferences"));
    // A hidden tab keeps its index: Editor is tab 2, Display 3 and Colors 4. Code that selects a
    // tab by number has to count this one.
    pgcOptions->setTabVisible(preferences, false);
    pgcOptions->addTab(buildEditorPage(), QStringLiteral("Editor"));
    pgcOptions->addTab(buildDisplayPage(), QStringLiteral("Display"));
    pgcOptions->addTab(buildColorsPage(), QStringLiteral("Colors"));

    auto* buttons = new QDialogButtonBox;
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    btnOK = row.ok;
    btnCancel = row.cancel;
    btnHelp = row.help;
    // Made with the dialog as parent, the layout becomes the dialog's own and takes over the
    // button box, which was created without a parent.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcOptions);
    layout->addWidget(buttons);
}

} // namespace tarnwell
