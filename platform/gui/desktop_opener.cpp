/*
 * Decides whether a target may be handed to QDesktopServices. Web and mail addresses pass after a
 * scheme and host check. A local file, given as a full name or a file: address, must resolve
 * inside the given folder and is then opened by its canonical name. A leading '/' means a file
 * name as written, so a '#' or '?' in it is never read as part of an address.
 */
#include "desktop_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

// True when the file exists and lies inside the folder, once links and ".." are resolved.
bool FileInsideFolder(const QString& file, const std::string& folder) {
  if (folder.empty()) return false;
  const QFileInfo info(file);
  const QString canonicalFolder = QFileInfo(QString::fromStdString(folder)).canonicalFilePath();
  if (!info.isFile() || canonicalFolder.isEmpty()) return false;
  // The trailing slash keeps a sibling such as /data/log2/a.txt from matching the folder
  // /data/log.
  const QString inside = canonicalFolder.endsWith('/') ? canonicalFolder : canonicalFolder + '/';
  return info.canonicalFilePath().startsWith(inside);
}

}  // namespace

bool OpenOnDesktop(const std::string& target, const std::string& folder) {
  QString localFile;
  if (!target.empty() && target[0] == '/') {
    localFile = QString::fromStdString(target);
  } else {
    const QUrl url(QString::fromStdString(target));
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https") {
      if (url.host().isEmpty()) return false;
      return QDesktopServices::openUrl(url);
    }
    if (scheme == "mailto") return !url.path().isEmpty() && QDesktopServices::openUrl(url);
    // Only an empty host or localhost counts as this machine; a file: address with any other host
    // is refused.
    if (scheme != "file" || !(url.host().isEmpty() || url.host() == "localhost")) return false;
    localFile = url.toLocalFile();
  }
  if (!FileInsideFolder(localFile, folder)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(localFile).canonicalFilePath()));
}
