// The scripts manager (FormScripts): the scripts of the scripts folder with
// Run, New, Copy, Edit, Delete and Close, and the script editor
// (FormScriptEdit) over the fixed layout of twelve TX and RX rows.  Buttons
// are disabled while a script runs.  The new-script dialog and the editor
// open window-modal with open(); their answers come back through signals,
// never through a nested event loop.
// Window thread only.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "links/link_seams.h"
#include "links/script_engine.h"
#include "links/script_folder.h"
#include "links/ui/new_script_dialog.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace brilox {

struct ScriptsWindowServices {
  FileSystem& fs;
  std::string data_folder;
  ScriptEngine& engine;
  const LanguageTexts& texts;
  MessageBox& messages;
  std::function<int()> current_terminal;
};

// Save writes through `save` and closes; a save that fails leaves the
// changes unsaved, so the close asks as any other close with changes does:
// `confirm_discard` true closes without saving, false keeps the editor open.
class ScriptEditor final : public QDialog {
  Q_OBJECT

 public:
  ScriptEditor(const EditorScript& script, const QString& title, const LanguageTexts& texts, QWidget* parent);
  EditorScript script() const;
  bool modified() const { return m_modified; }
  QTableWidget& grid() { return *m_grid; }

  std::function<bool(const EditorScript& script)> save;
  std::function<bool()> confirm_discard;

  void done(int result) override;

 private:
  QTableWidget* m_grid = nullptr;
  QCheckBox* m_term = nullptr;
  QComboBox* m_terminal = nullptr;
  std::vector<std::string> m_leadingComments;
  bool m_modified = false;
};

class ScriptsWindow final : public QDialog {
  Q_OBJECT

 public:
  ScriptsWindow(const ScriptsWindowServices& services, QWidget* parent = nullptr);
  ~ScriptsWindow() override;

  // The list from the folder, as Script1Click fills it.
  void Fill();
  QListWidget& list() { return *m_list; }
  const std::vector<std::string>& names() const { return m_names; }

  void RunClick();
  // New and Copy: the name comes from the dialog, or from `name` in tests.
  void NewClick(bool copy, const std::string& name = {});
  void EditClick();
  void DeleteClick();
  // The dialogs while they are open.
  NewScriptDialog* new_script_dialog() { return m_newScriptDialog; }
  ScriptEditor* editor() { return m_editor; }

 private:
  std::string Selected() const;
  // Creates the script; false (with its message shown) when it cannot be.
  bool CreateNamed(const std::string& name, const std::string& copy_from);
  void ShowError(int text_id, const std::string& replacement = {});
  void SetButtonsEnabled(bool enabled);
  void AddName(const std::string& name);

  ScriptsWindowServices m_services;
  QListWidget* m_list = nullptr;
  std::vector<QPushButton*> m_buttons;
  std::vector<std::string> m_names;
  QPointer<NewScriptDialog> m_newScriptDialog;
  QPointer<ScriptEditor> m_editor;
};

}  // namespace brilox
