#pragma once

#include "textedit/SQLInsightFile.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarnwell {

class TBetterSyntaxMemoParser;
class TSyntaxMemoWithStuff;
class TTarnwellColorGrid;

// "Tarnwell Options": general and editor settings, highlighting colours and
// the code templates. Every edit stays in the dialog until OK, which stores
// it all and reloads the settings into every open editor.
class TfrmTarnwellOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTarnwellOptions(QWidget* parent = nullptr);
    ~TfrmTarnwellOptions() override;

    static constexpr int kHelpContext = 10;
    static constexpr int kCompletionSwitches = 7;

    QTabWidget* pgcOptions;
    QTabWidget* pgcEditor;
    // General
    QCheckBox* chkShowTips;
    // Editor
    QCheckBox* chkAutoIndent;
    QCheckBox* chkInsertMode;
    QCheckBox* chkSyntaxHighlight;
    QCheckBox* chkShowNulls;
    QCheckBox* chkCompletion[kCompletionSwitches];
    QSlider* trkDelay;
    QTreeWidget* lvTemplates;
    TSyntaxMemoWithStuff* memCode;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    // Display
    QComboBox* cmbEditorFont;
    QComboBox* cmbFontSize;
    QLabel* pnlSample;
    // Colors
    QListWidget* lstElements;
    TTarnwellColorGrid* clrGrid;
    QCheckBox* chkBold;
    QCheckBox* chkItalic;
    QCheckBox* chkUnderline;
    TSyntaxMemoWithStuff* memSample;
    // Buttons
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnHelp;

    // The dialog's working copy of the SQL highlighter.
    TBetterSyntaxMemoParser* parOptions() const { return m_parOptions; }
    const TSQLInsightList& templates() const { return m_templates; }
    // Row of the last highlighting style in "Element:"; "Marked Block" and
    // "Error Line" follow it.
    int lastStyleIndex() const { return m_lastStyle; }
    int errorLineFontColor() const { return m_errorFore; }
    int errorLineBGColor() const { return m_errorBack; }
    int defForeColor() const { return m_defFore; }
    int defBackColor() const { return m_defBack; }

    // The screen fonts of fixed pitch, in enumeration order.
    static QStringList fixedPitchFonts();
    // The twelve-line procedure the "Colors" page shows.
    static QString sampleText();

public Q_SLOTS:
    void cmbEditorFontChange();
    void cmbFontSizeChange();
    void lstElementsClick();
    void clrGridChange();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnOKClick();

private:
    // Page building (OptionsPages.cpp).
    QWidget* buildGeneralPage();
    QWidget* buildEditorPage();
    QWidget* buildEditorOptionsPage();
    QWidget* buildCompletionPage();
    QWidget* buildTemplatesPage();
    QWidget* buildDisplayPage();
    QWidget* buildColorsPage();
    void buildForm();
    void connectControls();

    void FormCreate();
    void applySampleFont();
    // Templates (OptionsTemplates.cpp).
    void loadTemplates();
    bool saveTemplates();
    void lvTemplatesSelect();
    void memCodeChange();
    int selectedTemplate() const;
    QTreeWidgetItem* templateRow(int index) const;

    TBetterSyntaxMemoParser* m_parOptions;
    int m_lastStyle = -1;
    int m_errorFore = 0;
    int m_errorBack = 0;
    int m_defFore = 0;
    int m_defBack = 0;
    // Set while the dialog itself moves the grid, so that showing an element
    // does not count as the user choosing a colour.
    bool m_showingElement = false;
    TSQLInsightList m_templates;
    bool m_templatesLoaded = false;
    bool m_templatesEdited = false;
    bool m_showingTemplate = false;
};

// Shows the options dialog modally (Tools > Options..., every editor's "Properties").
void showOptionsDialog(QWidget* parent);
// Makes Tools > Options... open the dialog.
void installOptionsCommand();

} // namespace tarnwell
