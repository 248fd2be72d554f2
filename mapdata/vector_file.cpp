/*
 * Opens only DRA files, copies the reader's box into the loader, and refills one reused TvecObject
 * from the reader's fields on each NextIn. A file that cannot be opened or is shorter than
 * kShortestDra still gets a reader, but is marked empty, so NextIn returns false at once.
 */
#include "vector_file.h"

#include "platform/os.h"
#include "platform/os_file.h"

void TvectorFile::Open(const std::string& fileName) {
  Close();
  fileType_ = Tos::FileType(fileName);
  if (fileType_ != kDraType) return;
  const auto file = OsFile::OpenRead(fileName);
  empty_ = !file || file->Size() < kShortestDra;
  reader_ = std::make_unique<ToldDra>(fileName, current_.shape);
  west_ = reader_->West();
  south_ = reader_->South();
  east_ = reader_->East();
  north_ = reader_->North();
}

void TvectorFile::Close() {
  reader_.reset();
  fileType_ = 0;
  empty_ = true;
  west_ = south_ = east_ = north_ = 0;
}

void TvectorFile::Rewind() {
  if (reader_) reader_->Rewind();
}

bool TvectorFile::NextIn(double west, double south, double east, double north) {
  if (empty_ || !reader_) return false;
  // current_ is cleared first. The fields below are copied even when no object was found, and the
  // base attribute is the number as decimal text.
  current_.Clear();
  const bool found = reader_->Next(west, south, east, north);
  current_.identifier = reader_->Identifier();
  current_.SetCaption(reader_->Caption());
  current_.SetBase(std::to_string(reader_->Number()));
  current_.number = reader_->Number();
  current_.rotation = reader_->Rotation();
  current_.labelX = reader_->LabelX();
  current_.labelY = reader_->LabelY();
  current_.textHeight = reader_->TextHeight();
  current_.horizontalAlignment = HorizontalAlignmentOf(reader_->Justification());
  current_.verticalAlignment = kDefaultVerticalAlignment;
  return found;
}
