/*
 * Appends diagnostic lines to one file per topic and to a file that collects all topics. WriteLog
 * hands each line to the worker of the current FileWriterThread, and the files are opened and
 * written there alone, so the pool of streams needs no lock. That object exists only after an Init
 * with the setting on and until Destroy; at other times lines are dropped.
 */
#include "services/analytics/FileWriteManager.h"

#include <mutex>

#include "platform/AppSettings.h"
#include "platform/DateTime.h"
#include "platform/Text.h"

using Analysis::FileWriteType;

namespace {

/// In the order of FileWriteType.
constexpr const char* kTopicNames[] = {"All",           "EsUploadError", "EsUploadSuccess", "FerrowLog",
                                       "IVTPrevention", "WaterFall",     "ServerDataSync",  "IAP",
                                       "CommerceEvent", "AdRiskData",    "QvLog",           "BaseThread"};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Guards the pointer below, so that Destroy cannot delete the writer while another thread is
// posting a line to it.
std::mutex writerMutex;
std::unique_ptr<FileWriterThread> writeThread;

std::string OpeningLine() {
  const DateTime now = DateTime::Now();
  return Text::Format("Launch Begin Line ------------ {0}_{1}_{2}_{3}_{4}_{5}", now.Month(), now.Day(), now.Hour(),
                      now.Minute(), now.Second(), now.Millisecond());
}

}  // namespace

void FileWriterThread::AddLog(FileWriteType type, std::string line) {
  worker_.Post([this, type, line = std::move(line)] {
    // std::endl flushes after each line, so little is lost if the app dies.
    for (const FileWriteType topic : {type, FileWriteType::All}) GetFileWriter(topic) << line << std::endl;
  });
}

std::ofstream& FileWriterThread::GetFileWriter(FileWriteType type) {
  if (const auto open = fileWritePool_.find(type); open != fileWritePool_.end()) return open->second;
  const auto file = rootPath_ / "Log" / (kTopicNames[static_cast<int>(type)] + std::string(".txt"));
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  // Must be asked before the stream is opened, because opening for append creates the file.
  const bool isNew = !std::filesystem::exists(file, ignored);
  std::ofstream& writer = fileWritePool_.try_emplace(type, file, std::ios::app).first->second;
  // The byte order mark belongs only at the very start of a file, while the opening line is
  // repeated each time the file is opened and so separates the runs.
  writer << (isNew ? kByteOrderMark : "") << OpeningLine() << std::endl;
  return writer;
}

void FileWriteManager::Init(const std::filesystem::path& rootPath) {
  if (!AppSettings::GetBool("diagnostics.log_files")) return;
  const std::lock_guard guard(writerMutex);
  writeThread = std::make_unique<FileWriterThread>(rootPath);
}

void FileWriteManager::WriteLog(FileWriteType type, std::string_view line) {
  const std::lock_guard guard(writerMutex);
  if (writeThread) writeThread->AddLog(type, std::string(line));
}

void FileWriteManager::Destroy() {
  const std::lock_guard guard(writerMutex);
  writeThread.reset();
}
