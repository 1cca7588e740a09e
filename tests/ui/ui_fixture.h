// What the Qt window tests share: box texts, deferred deletes, and the fakes of every front end.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>
#include <string>

#include "desktop_fakes.h"

namespace vantrel::test {

// A board text as a box shows it: lines broken at LF alone.
inline std::string AsShown(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      shown += text[i];
    }
  }
  return shown;
}

inline std::string TextOf(const QTextEdit* box) {
  return box->toPlainText().toStdString();
}
inline std::string TextOf(const QPlainTextEdit* box) {
  return box->toPlainText().toStdString();
}

// Runs the deletions that closing a WA_DeleteOnClose window queued.
inline void RunDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vantrel::test
