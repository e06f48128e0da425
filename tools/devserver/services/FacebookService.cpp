// Facebook, as far as the test sign-in needs it: it hands the test account an access token, which the backend then
// takes as proof of who signs in. It knows no other account, so nobody can sign in as a player of their choosing.

#include "devserver/TestTokens.h"
#include "platform/Json.h"

namespace devserver {
namespace {

/// The test users, as the game's test sign-in offers them.
constexpr std::string_view kTestUsers[] = {"100000000000001"};

void SetUp(Service& service) {
  auto tokens = std::make_shared<TestTokens>(service.GetOptions());
  service.Route("POST", "/facebook/test_login", [&service, tokens](const Request& request) {
    const std::string user = request.Param("user_id");
    if (std::ranges::find(kTestUsers, user) == std::end(kTestUsers)) {
      return Reply::FromJson({{"error", "no such test user"}}, 404);
    }
    const TestTokens::Grant grant = tokens->Issue(user);
    service.Record({{"call", "login"}, {"user_id", user}, {"expires", grant.expiresAt}});
    return Reply::FromJson({{"access_token", grant.token}, {"user_id", user}, {"expires", grant.expiresAt}});
  });
}

const Registration kRegistration("facebook", SetUp);

}  // namespace
}  // namespace devserver
