// A resource folder that points a client at a sandbox.
#pragma once

#include <string>

namespace sandbox {

class Sandbox;

// Makes `folder` (ending in "/") anew: links to the build's resources, and an operator.json with the sandbox's
// settings.
void write_client_resources(const Sandbox& sandbox, const std::string& folder);

// Replaces the folder's config.xml by a copy in which `name` has this value.
void set_client_config(const std::string& folder, const std::string& name, const std::string& value);

}  // namespace sandbox
