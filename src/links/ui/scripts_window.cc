#include "links/ui/scripts_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/language_text_ids.h"

namespace brilox {
namespace {

QString Text(const LanguageTexts& texts, int number) { return QString::fromLatin1(texts.Text(number)); }

}  // namespace

ScriptEditor::ScriptEditor(const EditorScript& script, const QString& title, const LanguageTexts& texts,
                           QWidget* parent)
    : QDialog(parent), m_leadingComments(script.leading_comments) {
  setWindowTitle(title);
  m_term = new QCheckBox(Text(texts, kTextSpecifyTerminal), this);
  m_terminal = new QComboBox(this);
  for (const char* entry : {"1", "2", "3", "4"}) m_terminal->addItem(QString::fromLatin1(entry));
  m_term->setChecked(script.term_checked);
  m_terminal->setEnabled(script.term_checked);
  if (script.term >= 1) m_terminal->setCurrentIndex(script.term - 1);
  m_grid = new QTableWidget(kEditorRows, 2, this);
  m_grid->horizontalHeader()->hide();
  m_grid->verticalHeader()->hide();
  m_grid->setColumnWidth(0, 40);
  m_grid->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < kEditorRows; ++row) {
    auto* label = new QTableWidgetItem(QString::fromLatin1(EditorLabel(row)));
    label->setFlags(Qt::ItemIsEnabled);
    label->setTextAlignment(Qt::AlignCenter);
    m_grid->setItem(row, 0, label);
    m_grid->setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(script.texts[static_cast<std::size_t>(row)])));
  }
  connect(m_grid, &QTableWidget::itemChanged, this, [this] { m_modified = true; });
  connect(m_term, &QCheckBox::toggled, this, [this](bool on) {
    m_terminal->setEnabled(on);
    m_modified = true;
  });
  connect(m_terminal, &QComboBox::currentIndexChanged, this, [this] { m_modified = true; });
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* save = buttons->addButton(Text(texts, kTextScriptSave), QDialogButtonBox::AcceptRole);
  buttons->addButton(Text(texts, kTextScriptCancel), QDialogButtonBox::RejectRole);
  // A script beyond the editor's layout would lose lines when saved from it.
  save->setEnabled(script.fits);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* top = new QHBoxLayout;
  top->addWidget(m_term);
  top->addWidget(m_terminal);
  top->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  if (!script.fits) {
    layout->addWidget(new QLabel(QStringLiteral("This script has more than the editor shows; edit it as a text file."), this));
  }
  layout->addWidget(m_grid);
  layout->addWidget(buttons);
  resize(520, 420);
}

void ScriptEditor::done(int result) {
  if (result == QDialog::Accepted && save && save(script())) {
    m_modified = false;
    QDialog::done(QDialog::Accepted);
    return;
  }
  if (m_modified && confirm_discard && !confirm_discard()) return;
  QDialog::done(QDialog::Rejected);
}

EditorScript ScriptEditor::script() const {
  EditorScript script;
  script.leading_comments = m_leadingComments;
  script.term_checked = m_term->isChecked();
  script.term = m_terminal->currentIndex() + 1;
  for (int row = 0; row < kEditorRows; ++row) {
    const QTableWidgetItem* item = m_grid->item(row, 1);
    script.texts[static_cast<std::size_t>(row)] = item != nullptr ? item->text().toLatin1().toStdString() : std::string();
  }
  return script;
}

ScriptsWindow::ScriptsWindow(const ScriptsWindowServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
  setWindowTitle(Text(services.texts, kTextScriptsTitle));
  setModal(false);
  m_list = new QListWidget(this);
  auto* buttons = new QVBoxLayout;
  const auto add = [this, buttons](const QString& caption, std::function<void()> action) {
    auto* button = new QPushButton(caption, this);
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    buttons->addWidget(button);
    m_buttons.push_back(button);
  };
  add(Text(services.texts, kTextRun), [this] { RunClick(); });
  add(Text(services.texts, kTextNew), [this] { NewClick(false); });
  add(Text(services.texts, kTextCopy), [this] { NewClick(true); });
  add(Text(services.texts, kTextEdit), [this] { EditClick(); });
  add(Text(services.texts, kTextDeleteScript), [this] { DeleteClick(); });
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  connect(close, &QPushButton::clicked, this, [this] { this->close(); });
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);
  resize(360, 300);
  m_services.engine.on_busy_changed = [this](bool busy) { SetButtonsEnabled(!busy); };
  SetButtonsEnabled(!m_services.engine.busy());
}

ScriptsWindow::~ScriptsWindow() { m_services.engine.on_busy_changed = nullptr; }

void ScriptsWindow::SetButtonsEnabled(bool enabled) {
  for (QPushButton* button : m_buttons) button->setEnabled(enabled);
}

void ScriptsWindow::Fill() {
  m_names = ListScripts(m_services.fs, m_services.data_folder);
  m_list->clear();
  for (const std::string& name : m_names) m_list->addItem(QString::fromLocal8Bit(name.c_str()));
  if (!m_names.empty()) m_list->setCurrentRow(0);
}

std::string ScriptsWindow::Selected() const {
  const int row = m_list->currentRow();
  return row >= 0 && static_cast<std::size_t>(row) < m_names.size() ? m_names[static_cast<std::size_t>(row)]
                                                                      : std::string();
}

void ScriptsWindow::ShowError(int text_id, const std::string& replacement) {
  (void)m_services.messages.Show(MessageKind::kError, m_services.texts.Text(kTextErrorCaption),
                                 ReplacePercentS(m_services.texts.Text(text_id), replacement), MessageButtons::kOk);
}

void ScriptsWindow::RunClick() {
  const std::string name = Selected();
  if (name.empty() || !m_services.current_terminal) return;
  m_services.engine.RunScript(m_services.current_terminal(), name);
  m_list->setFocus();
}

void ScriptsWindow::AddName(const std::string& name) {
  const std::size_t at = InsertPosition(m_names, name);
  m_names.insert(m_names.begin() + static_cast<std::ptrdiff_t>(at), name);
  m_list->insertItem(static_cast<int>(at), QString::fromLocal8Bit(name.c_str()));
  m_list->setCurrentRow(static_cast<int>(at));
  m_list->setFocus();
}

void ScriptsWindow::NewClick(bool copy, const std::string& given) {
  const std::string copy_from = copy ? Selected() : std::string();
  if (!given.empty()) {
    (void)CreateNamed(given, copy_from);
    return;
  }
  if (m_newScriptDialog && m_newScriptDialog->isVisible()) return;
  m_newScriptDialog = new NewScriptDialog(
      Text(m_services.texts, kTextNewScriptTitle), Text(m_services.texts, kTextCancel),
      [this, copy_from](const std::string& name) { return CreateNamed(name, copy_from); }, this);
  m_newScriptDialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(m_newScriptDialog, &QDialog::finished, this, [this] { m_list->setFocus(); });
  m_newScriptDialog->open();
}

bool ScriptsWindow::CreateNamed(const std::string& name, const std::string& copy_from) {
  bool folder_failed = false;
  const NewScriptError error =
      CreateScript(m_services.fs, m_services.data_folder, name, copy_from, folder_failed);
  if (folder_failed) ShowError(kTextScriptsFolderFailed);
  switch (error) {
    case NewScriptError::kNone:
      AddName(name);
      return true;
    case NewScriptError::kNameUsed:
      ShowError(kTextScriptNameUsed);
      return false;
    case NewScriptError::kCreateFailed:
    case NewScriptError::kFolderFailed:
      ShowError(kTextCreateFileFailed);
      return false;
  }
  return false;
}

void ScriptsWindow::EditClick() {
  const std::string name = Selected();
  if (name.empty()) return;
  const std::string path = JoinPath(JoinPath(m_services.data_folder, kScriptsFolderName), name);
  Result<std::string> text = m_services.fs.ReadFile(path);
  if (!text.ok()) {
    ShowError(kTextUnableToOpen);
    return;
  }
  if (m_editor && m_editor->isVisible()) return;
  m_editor = new ScriptEditor(ScriptForEditor(*text),
                              Text(m_services.texts, kTextScriptEditorTitle) + QStringLiteral(" [") +
                                  QString::fromLocal8Bit(name.c_str()) + QStringLiteral("]"),
                              m_services.texts, this);
  m_editor->setAttribute(Qt::WA_DeleteOnClose);
  m_editor->save = [this, path](const EditorScript& script) {
    if (m_services.fs.WriteFile(path, ScriptFromEditor(script)).ok()) return true;
    ShowError(kTextWriteScriptFailed);
    return false;
  };
  m_editor->confirm_discard = [this] {
    return m_services.messages.Show(MessageKind::kQuestion, m_services.texts.Text(kTextQuestionCaption),
                                    m_services.texts.Text(kTextConfirmDiscardScript),
                                    MessageButtons::kOkCancel) == MessageAnswer::kOk;
  };
  connect(m_editor, &QDialog::finished, this, [this] { m_list->setFocus(); });
  m_editor->open();
}

void ScriptsWindow::DeleteClick() {
  const std::string name = Selected();
  if (name.empty()) return;
  if (m_services.messages.Show(MessageKind::kQuestion, m_services.texts.Text(kTextQuestionCaption),
                               ReplacePercentS(m_services.texts.Text(kTextConfirmDeleteScript), name),
                               MessageButtons::kOkCancel) != MessageAnswer::kOk) {
    return;
  }
  if (!m_services.fs.Remove(JoinPath(JoinPath(m_services.data_folder, kScriptsFolderName), name)).ok()) {
    ShowError(kTextDeleteScriptFailed);
    return;
  }
  const int row = m_list->currentRow();
  m_names.erase(m_names.begin() + row);
  delete m_list->takeItem(row);
}

}  // namespace brilox
