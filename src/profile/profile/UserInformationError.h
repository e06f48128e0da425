#pragma once

#include <string>
#include <string_view>

/// What a requested change of the profile came to.
enum class UserInformationError {
  ERROR_CODE_NONE = 0,
  ERROR_CODE_NAME_MIN = 1,
  ERROR_CODE_NAME_MAX = 2,
  ERROR_CODE_NAME_CHAR = 3,
  ERROR_CODE_NAME_SPACE = 4,
  ERROR_CODE_HEAD_EXIST = 5,
  ERROR_CODE_HEADFRAME_EXIST = 6,
};

namespace UserInformationErrorText {
/// The text id of the message that explains the code; empty for a code with nothing to say.
std::string GetErrorMessage(UserInformationError code);
}  // namespace UserInformationErrorText

namespace Forbidden {
/// Whether the name is one of the listed words, exactly as written.
bool IsForbidName(std::string_view name);
}  // namespace Forbidden
