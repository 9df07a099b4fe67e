// One request to a web service: the address, the busy overlay, the reply's envelope and the hints when it goes wrong.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/store/ids.h"
#include "core/tools/json.h"
#include "core/tools/reply_envelope.h"
#include "core/tools/request_purpose.h"
#include "engine/io/http_client.h"

namespace hall {

struct WebReply : reply_envelope {
    json_value root;

    std::string refusal_text() const;  // "message(code)"
};

enum class WebFailure { no_answer, not_json };

// What a reply that comes after its panel's scene has gone may show.
enum class LateReply {
    // Nothing: its handlers still run, so that money reaches the store, but find no main layer, and hints, dialogs and
    // Show… entries do nothing.
    stays_with_its_scene,
    // Whatever it would have shown, in the scene the player has reached.
    shows_in_current_scene,
};

// Whom a call speaks for: the address of a URL-table entry with the session's values filled in, and the player logged
// on now, since a reply that comes after a change of scene is handled only for the player it was sent for.
struct WebSession {
    std::function<std::string(int url_id)> address;
    std::function<std::int64_t()> player;
};

// The store's, which every panel speaks for.
WebSession store_session();

// WebCall(url_id::exchange).with("{EXCHANGEID}", id).busy().send(this, [this, id](const WebReply& reply) { ... });
//
// The owner is kept alive until the reply, whose handlers run for the stage it was sent from (see LateReply). They do
// not run at all when another player has logged on meanwhile.
class WebCall {
public:
    using Handler = Callback<const WebReply&>;

    // The URL table's entry with the session's values filled in, or an address as it is.
    explicit WebCall(int url_id, const WebSession& session = store_session());
    explicit WebCall(std::string address, WebSession session = store_session());

    WebCall& with(std::string_view key, std::string_view value);
    WebCall& with(std::string_view key, std::int64_t value);
    WebCall& with_encoded(std::string_view key, std::string_view value);
    const std::string& address() const { return m_request.url; }

    // A GET otherwise.
    WebCall& post(std::string body);
    WebCall& put(std::string body);

    // The busy overlay, at once or only when no reply has come after 0.4 s. It is hidden before any handler runs.
    WebCall& busy(std::string text = {});
    WebCall& busy_if_slow(std::string text = {});

    // The envelope is "Result_code", "Result_msg" and "Result_data", and a refusal is hinted without its code.
    WebCall& award_envelope();
    // Reading a value of the wrong type ends the handler there, and `on_wrong_type` runs. Otherwise it reads as 0.
    WebCall& strict(Callback<> on_wrong_type = {});

    WebCall& late_reply(LateReply late);

    // For a request that spends or moves money or goods: while one of its purpose is out, another is not sent, and the
    // player is told so. The purpose stays taken until the reply or the deadline, whichever comes first; a reply after
    // the deadline is still handled once, since the server has done what was asked.
    WebCall& one_at_a_time(request_purpose& purpose);
    // For a reading: its reply is dropped when a later request of the purpose has had its reply handled already.
    WebCall& newest_only(request_purpose& purpose);
    // The longest wait, 15 s unless said: then the busy overlay goes, the no-response text is shown (or, after a busy
    // overlay, a text of its own), the finish and failure handlers run and the purpose is free. The reply may still
    // come, and is handled then without any hint of failure.
    WebCall& deadline(double seconds);
    // A reply after the deadline is dropped: for one that would start what the player was told had failed, such as a
    // payment.
    WebCall& drop_after_deadline();

    // Runs first, however the call ended, and once: at the reply, at the deadline, or when a taken purpose kept the
    // request from being sent. The place to unlock a button.
    WebCall& on_finish(Callback<> handler);
    // A code other than 1 goes here instead of into the hint banner.
    WebCall& on_refusal(Handler handler);
    WebCall& ignore_refusal() {
        return on_refusal([] {});
    }
    // A failure is silent without these. An empty text shows nothing. "{STATUS}" in `failed` is the HTTP status;
    // `no_response` is for a request that no server answered at all.
    WebCall& hint_failure(std::string no_response, std::string failed, std::string not_json);
    WebCall& hint_failure(const std::string& failed, std::string not_json) {
        return hint_failure(failed, failed, std::move(not_json));
    }
    WebCall& hint_failure(const std::string& either) { return hint_failure(either, either); }
    WebCall& on_failure(Callback<WebFailure> handler);
    // Shows the texts of failures and refusals in place of the hint banner.
    WebCall& hint_with(Callback<const std::string&> show);

    // The handler, a member function or a lambda, is given the reply with code 1.
    template <class T, class F>
    void send(T* owner, F on_success) {
        send(Handler{owner, std::move(on_success)});
    }
    void send(Handler on_success);

    // For a service without an envelope: the handler is given the response, successful or not.
    template <class T, class F>
    void send_raw(T* owner, F on_response) {
        send_raw(Callback<const HttpResponse&>{owner, std::move(on_response)});
    }
    void send_raw(const Callback<const HttpResponse&>& on_response);

private:
    enum class Busy { never, at_once, if_slow };
    class Flight;

    // What is done with the response.
    struct Reading {
        bool award_envelope = false, strict = false;
        std::string no_response_hint, failed_hint, not_json_hint;
        Handler on_success, on_refusal;
        Callback<WebFailure> on_failure;
        Callback<> on_wrong_type;
        Callback<const std::string&> show_hint;

        void read(const HttpResponse& response, Flight& flight) const;
        void open_envelope(const json_value& root, Flight& flight) const;
        void fail(WebFailure failure, const std::string& hint, const Flight& flight) const;
    };

    struct Purposes {
        request_purpose *alone = nullptr, *newest = nullptr;
        double deadline_seconds = 15;
        bool drop_after_deadline = false;
    };

    void dispatch(Ref* owner, std::function<void(const HttpResponse&, Flight&)> on_response);

    WebSession m_session;
    HttpRequest m_request;
    Busy m_busy = Busy::never;
    LateReply m_late = LateReply::stays_with_its_scene;
    std::string m_busy_text;
    Callback<> m_on_finish;
    Reading m_reading;
    Purposes m_purposes;
};

}  // namespace hall
