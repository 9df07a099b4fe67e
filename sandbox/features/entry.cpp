// The entry service, which sends the client statements for its database.

#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

WebReply entry(const WebRequest& request) {
    Json::Value statements(Json::arrayValue);
    for (const auto& statement : request.sandbox.config().entry_statements) statements.append(statement);
    return ok(statements);
}

void install(Sandbox& sandbox) { sandbox.web().add(0, "/mobile/entry.php", entry); }

const Feature feature(install);

}  // namespace
}  // namespace sandbox
