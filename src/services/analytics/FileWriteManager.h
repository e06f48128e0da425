#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "core/Prelude.h"
#include "platform/MessageLoop.h"

namespace Analysis {

/// The topics of the diagnostic log files.
enum class FileWriteType {
  All,
  EsUploadError,
  EsUploadSuccess,
  FerrowLog,
  IVTPrevention,
  WaterFall,
  ServerDataSync,
  IAP,
  CommerceEvent,
  AdRiskData,
  QvLog,
  BaseThread,
};

}  // namespace Analysis

/// Appends lines to Log/TOPIC.txt and to Log/All.txt below a folder, on a thread of its own.
class FileWriterThread {
 public:
  explicit FileWriterThread(std::filesystem::path rootPath) : rootPath_(std::move(rootPath)) {}

  /// Any thread.
  void AddLog(Analysis::FileWriteType type, std::string line);

 private:
  std::ofstream& GetFileWriter(Analysis::FileWriteType type);

  std::filesystem::path rootPath_;
  std::map<Analysis::FileWriteType, std::ofstream> fileWritePool_;
  MessageLoop worker_{"log-files"};
};

/// Diagnostic log files by topic. As shipped they are switched off and every line is discarded; the setting
/// "diagnostics.log_files" switches them on. Any thread.
class FileWriteManager {
 public:
  static void Init(const std::filesystem::path& rootPath);
  static void WriteLog(Analysis::FileWriteType type, std::string_view line);
  /// Writes what is queued and closes the files.
  static void Destroy();
};
