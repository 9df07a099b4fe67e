#include "ui/kit/web_call.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/scene/action.h"
#include "ui/kit/stage.h"
#include "ui/popups/ui_hinting.h"
#include "ui/popups/ui_loading.h"

namespace hall {

namespace {

constexpr float slow_seconds = 0.4f;

}  // namespace

WebSession store_session() {
    return {.address = [](int url_id) { return get_share_global_data()->make_url(url_id); },
            .player = [] { return get_share_global_data()->user_data.user_id; }};
}

// A request under way: the stage and the player it was sent for, and the overlay it has put up.
class WebCall::Flight : public Ref {
public:
    Flight(Ref* owner, LateReply late, std::function<std::int64_t()> player)
        : m_late(late), m_player(std::move(player)), m_user(m_player()) {
        const auto* panel = dynamic_cast<Node*>(owner);
        m_tied_to_scene = panel != nullptr;
        if (!panel || !panel->hasLeftStage()) m_stage = ui::Stage::of(ui::main_layer());
    }

    void show_busy(Busy busy, const std::string& text) {
        if (busy == Busy::at_once) show_overlay(text);
        if (busy == Busy::if_slow && m_stage.layer()) {
            const Callback<> show{this, [this, text] { show_overlay(text); }};
            m_stage.layer()->runAction(act::sequence({act::delay(slow_seconds), act::call(show)}));
        }
    }

    void land(const Callback<>& handle) {
        m_landed = true;
        if (m_overlay_shown && same_scene()) UILoading::ShowLoading(false);
        if (!same_scene() && m_user != 0 && m_user != m_player()) return;
        // A reply that is no panel's, or that may show itself anywhere, runs for the scene the player is in.
        const bool here = !m_tied_to_scene || m_late == LateReply::shows_in_current_scene;
        const ui::StageScope scope(here ? ui::Stage::current() : m_stage);
        handle();
    }

private:
    bool same_scene() const { return m_stage.layer() != nullptr; }

    void show_overlay(const std::string& text) {
        if (m_landed || !same_scene()) return;
        m_overlay_shown = true;
        UILoading::ShowLoading(true, text);
    }

    ui::Stage m_stage;
    const LateReply m_late;
    const std::function<std::int64_t()> m_player;
    const std::int64_t m_user;
    bool m_tied_to_scene = false, m_overlay_shown = false, m_landed = false;
};

std::string WebReply::refusal_text() const { return message + "(" + std::to_string(code) + ")"; }

WebCall::WebCall(int url_id, const WebSession& session) : WebCall(session.address(url_id), session) {}

WebCall::WebCall(std::string address, WebSession session) : m_session(std::move(session)) {
    m_request.url = std::move(address);
    hint_with([](const std::string& text) { UIHinting::ShowHinting(text); });
}

WebCall& WebCall::with(std::string_view key, std::string_view value) {
    m_request.url = class_tools::string_replace_key(std::move(m_request.url), key, value);
    return *this;
}

WebCall& WebCall::with(std::string_view key, std::int64_t value) { return with(key, std::to_string(value)); }

WebCall& WebCall::with_encoded(std::string_view key, std::string_view value) {
    return with(key, class_tools::url_encode(value));
}

WebCall& WebCall::post(std::string body) {
    m_request.method = HttpMethod::post;
    m_request.body = std::move(body);
    return *this;
}

WebCall& WebCall::put(std::string body) {
    m_request.method = HttpMethod::put;
    m_request.body = std::move(body);
    return *this;
}

WebCall& WebCall::busy(std::string text) {
    m_busy = Busy::at_once;
    m_busy_text = std::move(text);
    return *this;
}

WebCall& WebCall::busy_if_slow(std::string text) {
    m_busy = Busy::if_slow;
    m_busy_text = std::move(text);
    return *this;
}

WebCall& WebCall::award_envelope() {
    m_reading.award_envelope = true;
    return *this;
}

WebCall& WebCall::strict(Callback<> on_wrong_type) {
    m_reading.strict = true;
    m_reading.on_wrong_type = std::move(on_wrong_type);
    return *this;
}

WebCall& WebCall::late_reply(LateReply late) {
    m_late = late;
    return *this;
}

WebCall& WebCall::on_finish(Callback<> handler) {
    m_on_finish = std::move(handler);
    return *this;
}

WebCall& WebCall::on_refusal(Handler handler) {
    m_reading.on_refusal = std::move(handler);
    return *this;
}

WebCall& WebCall::hint_failure(std::string no_response, std::string failed, std::string not_json) {
    m_reading.no_response_hint = std::move(no_response);
    m_reading.failed_hint = std::move(failed);
    m_reading.not_json_hint = std::move(not_json);
    return *this;
}

WebCall& WebCall::on_failure(Callback<WebFailure> handler) {
    m_reading.on_failure = std::move(handler);
    return *this;
}

WebCall& WebCall::hint_with(Callback<const std::string&> show) {
    m_reading.show_hint = std::move(show);
    return *this;
}

void WebCall::send(Handler on_success) {
    Ref* owner = on_success.target();
    m_reading.on_success = std::move(on_success);
    const auto read = [reading = m_reading](const HttpResponse& response) { reading.read(response); };
    if (owner) {
        send_raw(owner, read);
    } else {
        send_raw(read);
    }
}

void WebCall::send_raw(const Callback<const HttpResponse&>& on_response) {
    const RefPtr<Flight> flight = construct<Flight>(on_response.target(), m_late, m_session.player);
    flight->show_busy(m_busy, m_busy_text);

    auto request = m_request;
    request.on_reply = [flight, on_finish = m_on_finish,
                        on_response = on_response.retained()](const HttpResponse& response) {
        flight->land([&] {
            on_finish();
            on_response(response);
        });
    };
    HttpClient::instance().send(std::move(request));
}

void WebCall::Reading::read(const HttpResponse& response) const {
    if (!response.answered()) return fail(WebFailure::no_answer, no_response_hint);
    if (!response.succeeded) {
        return fail(WebFailure::no_answer,
                    class_tools::string_replace_key_with_integer(failed_hint, "{STATUS}", response.status));
    }
    const auto root = json_value::parse(response.body);
    if (!root.valid()) return fail(WebFailure::not_json, not_json_hint);

    if (!strict) return open_envelope(root);
    if (!read_strictly(root, [this](const json_value& checked) { open_envelope(checked); })) on_wrong_type();
}

void WebCall::Reading::open_envelope(const json_value& root) const {
    const WebReply reply{hall::open_envelope(root, award_envelope ? envelope_names::award : envelope_names::usual),
                         root};
    if (reply.ok()) return on_success(reply);
    if (on_refusal) return on_refusal(reply);
    show_hint(award_envelope ? reply.message : reply.refusal_text());
}

void WebCall::Reading::fail(WebFailure failure, const std::string& hint) const {
    show_hint(hint);
    on_failure(failure);
}

}  // namespace hall
