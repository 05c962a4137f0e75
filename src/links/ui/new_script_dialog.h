// The new-script dialog (FormNewScript): a name field that takes letters,
// digits, "-" and "_" only and sounds the refusal tone for any other key,
// and an OK button that is enabled while the name is not empty.  OK hands
// the name to `create`, which says whether the dialog may close (it stays
// open on a name that is taken or a file that cannot be made).  Opened
// window-modal with open(), never with a nested event loop.
// Window thread only.
#pragma once

#include <QDialog>
#include <QValidator>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace brilox {

// Takes a script name as it is typed; a refused key or paste sounds `refused`.
class ScriptNameValidator final : public QValidator {
 public:
  ScriptNameValidator(std::function<void()> refused, QObject* parent);
  State validate(QString& input, int& position) const override;

 private:
  std::function<void()> m_refused;
};

class NewScriptDialog final : public QDialog {
  Q_OBJECT

 public:
  // `refused` defaults to the program's refusal sound (the desktop's beep).
  NewScriptDialog(const QString& title, const QString& cancel_caption,
                  std::function<bool(const std::string& name)> create, QWidget* parent = nullptr,
                  std::function<void()> refused = {});

  QLineEdit& name_field() { return *m_name; }
  QPushButton& ok_button() { return *m_ok; }

 private:
  std::function<bool(const std::string&)> m_create;
  QLineEdit* m_name = nullptr;
  QPushButton* m_ok = nullptr;
};

}  // namespace brilox
