/*
 * Runs the options dialog: it copies the settings into controls, keeps edits in the dialog's own
 * members, and stores them when OK is clicked. Element styles live in a parser owned by the
 * dialog, marked block colours in the look of the sample editor, and error line and default
 * colours in plain members. The element list decides which of these the colour grid shows and
 * changes. Two flags separate filling a control from a user's edit, because both raise the same
 * signals.
 */
#include "app/TfrmTarnwellOptions.h"

#include "app/TTarnwellColorGrid.h"
#include "core/OptionsStore.h"
#include "core/SettingsStore.h"
#include "shell/Commands.h"
#include "shell/Help.h"
#include "textedit/BetterSyntaxMemoParser.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

namespace tarnwell {

// The order of the three calls matters. The controls must exist before they are connected, and
// FormCreate relies on the connections: selecting the first template, for one, reaches the code
// editor through them.
TfrmTarnwellOptions::TfrmTarnwellOptions(QWidget* parent)
    : QDialog(parent),
      m_parOptions(new TBetterSyntaxMemoParser(TBetterSyntaxMemoParser::Definition::Sql, this)) {
    setWindowTitle(QStringLiteral("Tarnwell Options"));
    m_parOptions->setObjectName(QStringLiteral("parOptions"));
    buildForm();
    connectControls();
    FormCreate();
    resize(560, 560);
}

TfrmTarnwellOptions::~TfrmTarnwellOptions() = default;

// Private families are left out because they are meant for the system's own use and not for a font
// list.
QStringList TfrmTarnwellOptions::fixedPitchFonts() {
    QStringList fonts;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family))
            fonts << family;
    return fonts;
}

// Holds keywords, names, numbers, a comment and a string, so a change to various element styles
// can be seen at once.
QString TfrmTarnwellOptions::sampleText() {
    return QStringLiteral("create procedure set_stock_levels (item_no integer, new_level integer)\n"
                          "returns (status varchar(20))\n"
                          "as\n"
                          "declare variable old_level integer;\n"
                          "begin\n"
                          "  /* keep the level we start from */\n"
                          "  select stock_level from stock where item_no = :item_no\n"
                          "    into :old_level;\n"
                          "  update stock set stock_level = :new_level where item_no = :item_no;\n"
                          "  status = 'Level changed';\n"
                          "  suspend;\n"
                          "end");
}

void TfrmTarnwellOptions::connectControls() {
    connect(cmbEditorFont, &QComboBox::currentIndexChanged, this,
            &TfrmTarnwellOptions::cmbEditorFontChange);
    connect(cmbFontSize, &QComboBox::currentIndexChanged, this,
            &TfrmTarnwellOptions::cmbFontSizeChange);
    connect(lstElements, &QListWidget::currentRowChanged, this,
            &TfrmTarnwellOptions::lstElementsClick);
    connect(clrGrid, &TTarnwellColorGrid::changed, this, &TfrmTarnwellOptions::clrGridChange);
    connect(lvTemplates, &QTreeWidget::currentItemChanged, this,
            &TfrmTarnwellOptions::lvTemplatesSelect);
    connect(memCode, &QsciScintilla::textChanged, this, &TfrmTarnwellOptions::memCodeChange);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmTarnwellOptions::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmTarnwellOptions::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmTarnwellOptions::btnDeleteClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmTarnwellOptions::btnOKClick);
}

// Loads the controls in an order that matters: the parser's styles before the element list, the
// sample's look before the first element is shown, the templates last.
void TfrmTarnwellOptions::FormCreate() {
    const Settings& v = settings();
    chkShowTips->setChecked(v.ShowTips);

    memSample->setParsers(m_parOptions, nullptr);
    memCode->setParsers(m_parOptions, nullptr);
    memSample->setText(sampleText());

    // Fill the lists before connecting their selection to the sample: the
    // sample font is applied once below.
    {
        // The combo boxes are already connected, so each change of index would apply the sample
        // font again with half the choice made.
        const QSignalBlocker fontBlock(cmbEditorFont);
        const QSignalBlocker sizeBlock(cmbFontSize);
        cmbEditorFont->addItems(fixedPitchFonts());
        cmbEditorFont->setCurrentIndex(0);
        // A stored font that is not among the installed fixed-pitch ones leaves the first family
        // selected, and OK then stores that one.
        const int font = cmbEditorFont->findText(v.EditorFontName, Qt::MatchExactly);
        if (font >= 0)
            cmbEditorFont->setCurrentIndex(font);
        cmbFontSize->setCurrentIndex(0);
        const int size = cmbFontSize->findText(QString::number(v.EditorFontSize));
        if (size >= 0)
            cmbFontSize->setCurrentIndex(size);
    }

    m_parOptions->loadStyles(QLatin1String(kSettingsGroup));

    // The sample's look first: styles without colours of their own take the
    // default colours when the element list shows them.
    TSyntaxMemoWithStuff::Look look = memSample->look();
    look.selectionForeColor = v.MarkedBlockFontColor;
    look.selectionBackColor = v.MarkedBlockBGColor;
    look.defaultForeColor = v.DefForeColor;
    look.defaultBackColor = v.DefBackColor;
    memSample->setLook(look);
    m_errorFore = v.ErrorLineFontColor;
    m_errorBack = v.ErrorLineBGColor;
    m_defFore = v.DefForeColor;
    m_defBack = v.DefBackColor;
    applySampleFont();

    {
        const QSignalBlocker block(lstElements);
        lstElements->addItems(m_parOptions->styleNames());
        // Taken before the two extra rows are added. With ten styles m_lastStyle is 9, "Marked
        // Block" is row 10 and "Error Line" row 11; lstElementsClick and clrGridChange tell the
        // three kinds apart by these positions.
        m_lastStyle = lstElements->count() - 1;
        lstElements->addItem(QStringLiteral("Marked Block"));
        lstElements->addItem(QStringLiteral("Error Line"));
        lstElements->setCurrentRow(0);
    }
    // The blocker above swallowed the row change, so the first element is shown by hand.
    lstElementsClick();

    for (int i = 0; i < kCompletionSwitches; ++i)
        chkCompletion[i]->setChecked(v.*completionSwitchMembers()[i]);
    chkAutoIndent->setChecked(v.AutoIndent);
    chkInsertMode->setChecked(v.InsertMode);
    chkSyntaxHighlight->setChecked(v.SyntaxHighlight);
    chkShowNulls->setChecked(v.ShowNulls);
    // The slider clamps to 250 to 2000: a stored delay of 100 shows as 250, and OK stores 250.
    trkDelay->setValue(v.ListDelay);

    loadTemplates();
}

// Starts from the sample's present look and replaces only the font, so the colours set earlier
// survive. The style hint lets Qt pick another monospace font if the family is missing.
void TfrmTarnwellOptions::applySampleFont() {
    const QString family = cmbEditorFont->currentText();
    const int size = cmbFontSize->currentText().toInt();
    QFont f(family, size);
    f.setStyleHint(QFont::Monospace);
    pnlSample->setFont(f);
    TSyntaxMemoWithStuff::Look look = memSample->look();
    look.fontName = family;
    look.fontSize = size;
    memSample->setLook(look);
}

void TfrmTarnwellOptions::cmbEditorFontChange() {
    applySampleFont();
}

void TfrmTarnwellOptions::cmbFontSizeChange() {
    applySampleFont();
}

void TfrmTarnwellOptions::lstElementsClick() {
    const int i = lstElements->currentRow();
    if (i < 0)
        return;
    // Setting the foreground emits changed() before the background is set. Without the flag
    // clrGridChange would store the new foreground with the previous element's background.
    m_showingElement = true;
    if (i <= m_lastStyle) {
        const auto style = m_parOptions->elementStyle(lstElements->item(i)->text());
        clrGrid->setForegroundColor(style.fgColor);
        clrGrid->setBackgroundColor(style.bgColor);
        chkBold->setChecked(style.bold);
        chkItalic->setChecked(style.italic);
        chkUnderline->setChecked(style.underline);
    } else if (i == m_lastStyle + 1) {
        clrGrid->setForegroundColor(memSample->look().selectionForeColor);
        clrGrid->setBackgroundColor(memSample->look().selectionBackColor);
    } else {
        clrGrid->setForegroundColor(m_errorFore);
        clrGrid->setBackgroundColor(m_errorBack);
    }
    m_showingElement = false;
}

// Sends the grid's two colours to wherever the selected element keeps them. Both are written each
// time, although only one has changed.
void TfrmTarnwellOptions::clrGridChange() {
    const int i = lstElements->currentRow();
    if (m_showingElement || i < 0)
        return;
    const int fore = clrGrid->foregroundColor();
    const int back = clrGrid->backgroundColor();
    TSyntaxMemoWithStuff::Look look = memSample->look();
    // The look itself is the store for these two colours; btnOKClick reads them back from the
    // sample.
    if (i == m_lastStyle + 1) {
        look.selectionForeColor = fore;
        look.selectionBackColor = back;
        memSample->setLook(look);
        return;
    }
    // Error line colours are only remembered here and do not alter the sample.
    if (i > m_lastStyle) {
        m_errorFore = fore;
        m_errorBack = back;
        return;
    }
    const QString name = lstElements->item(i)->text();
    // The default element sets the fallback colours and then goes on to be stored as a style like
    // the others.
    if (name.toUpper() == QLatin1String("DEFAULT")) {
        m_defFore = fore;
        m_defBack = back;
        // Styles without colours of their own follow the default ones.
        look.defaultForeColor = fore;
        look.defaultBackColor = back;
        memSample->setLook(look);
    }
    // The style is replaced as a whole, so the attributes are filled in too; a colour pick would
    // otherwise clear bold, italic and underline.
    TBetterSyntaxMemoParser::ElementStyle style;
    style.bold = chkBold->isChecked();
    style.italic = chkItalic->isChecked();
    style.underline = chkUnderline->isChecked();
    style.fgColor = fore;
    style.bgColor = back;
    m_parOptions->setElementStyle(name, style);
}

void TfrmTarnwellOptions::btnOKClick() {
    m_parOptions->saveStyles(QLatin1String(kSettingsGroup));
    // A template file that cannot be written is reported; the other
    // settings are stored all the same.
    saveTemplates();

    // Starts from a copy of the current settings, so values this dialog has no control for are
    // written back unchanged.
    Settings v = settings();
    v.ShowTips = chkShowTips->isChecked();
    v.EditorFontName = cmbEditorFont->currentText();
    v.EditorFontSize = cmbFontSize->currentText().toInt();
    v.MarkedBlockFontColor = memSample->look().selectionForeColor;
    v.MarkedBlockBGColor = memSample->look().selectionBackColor;
    v.ErrorLineFontColor = m_errorFore;
    v.ErrorLineBGColor = m_errorBack;
    v.DefForeColor = m_defFore;
    v.DefBackColor = m_defBack;
    for (int i = 0; i < kCompletionSwitches; ++i)
        v.*completionSwitchMembers()[i] = chkCompletion[i]->isChecked();
    v.AutoIndent = chkAutoIndent->isChecked();
    v.InsertMode = chkInsertMode->isChecked();
    v.SyntaxHighlight = chkSyntaxHighlight->isChecked();
    v.ShowNulls = chkShowNulls->isChecked();
    v.ListDelay = trkDelay->value();
    writeOptions(v);

    loadSettings();
    accept();
}

// The dialog is built anew for each call and lives until exec returns, so edits that were not
// confirmed with OK go away with it.
void showOptionsDialog(QWidget* parent) {
    TfrmTarnwellOptions dialog(parent);
    dialog.exec();
}

// The widget that sent the command becomes the dialog's parent.
void installOptionsCommand() {
    setCommandHandler(Command::Options, [](QWidget* sender) { showOptionsDialog(sender); });
}

} // namespace tarnwell
