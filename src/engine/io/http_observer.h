// For tests: shared<HttpObserver>() sees each request with its response, just before the request's own handler does.
#pragma once

#include "engine/io/http_client.h"

namespace engine {

struct HttpObserver {
    Callback<const HttpRequest&, const HttpResponse&> on_reply;
};

}  // namespace engine
