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
constexpr const char* no_answer_in_time = "服务器响应超时，请稍后再试";

}  // namespace

WebSession store_session() {
    return {.address = [](int url_id) { return get_share_global_data()->make_url(url_id); },
            .player = [] { return get_share_global_data()->user_data.user_id; }};
}

// A request under way: the stage and the player it was sent for, the overlay it has put up, and what it holds of its
// purposes.
class WebCall::Flight : public Ref {
public:
    Flight(Ref* owner, LateReply late, std::function<std::int64_t()> player, const Purposes& purposes)
        : m_late(late), m_player(std::move(player)), m_user(m_player()), m_purposes(purposes) {
        const auto* panel = dynamic_cast<Node*>(owner);
        m_tied_to_scene = panel != nullptr;
        if (!panel || !panel->hasLeftStage()) m_stage = ui::Stage::of(ui::main_layer());
    }

    // False when another request holds the purpose.
    bool take_purposes() {
        if (m_purposes.alone && !(m_held = m_purposes.alone->take())) return false;
        if (m_purposes.newest) m_reading = m_purposes.newest->send();
        return true;
    }

    void show_busy(Busy busy, const std::string& text) {
        m_busy = busy != Busy::never;
        if (busy == Busy::at_once) show_overlay(text);
        if (busy == Busy::if_slow && m_stage.layer()) {
            const Callback<> show{this, [this, text] { show_overlay(text); }};
            m_stage.layer()->runAction(act::sequence({act::delay(slow_seconds), act::call(show)}));
        }
    }

    // The player has waited long enough: the overlay goes and `handle` tells them.
    void pass_deadline(const Callback<>& handle) {
        if (m_landed) return;
        m_overdue = true;
        free_purpose();
        hide_overlay();
        run(handle);
    }

    void land(const Callback<>& handle) {
        m_landed = true;
        free_purpose();
        hide_overlay();
        if (m_overdue && m_purposes.drop_after_deadline) return;
        run(handle);
    }

    bool is_overdue() const { return m_overdue; }
    bool is_overtaken() const { return m_purposes.newest && m_purposes.newest->is_overtaken(m_reading); }
    // What the player is told at the deadline when the call names nothing.
    bool was_waited_for() const { return m_busy || m_purposes.alone; }
    // A reply is being handled: the purpose's older readings are out of date from now on.
    void apply() {
        if (m_purposes.newest) m_purposes.newest->apply(m_reading);
    }

private:
    bool same_scene() const { return m_stage.layer() != nullptr; }

    void run(const Callback<>& handle) {
        if (!same_scene() && m_user != 0 && m_user != m_player()) return;
        // A reply that is no panel's, or that may show itself anywhere, runs for the scene the player is in.
        const bool here = !m_tied_to_scene || m_late == LateReply::shows_in_current_scene;
        const ui::StageScope scope(here ? ui::Stage::current() : m_stage);
        handle();
    }

    void free_purpose() {
        if (m_purposes.alone) m_purposes.alone->release(std::exchange(m_held, 0));
    }

    void show_overlay(const std::string& text) {
        if (m_landed || m_overdue || !same_scene()) return;
        m_overlay_shown = true;
        UILoading::ShowLoading(true, text);
    }

    void hide_overlay() {
        if (std::exchange(m_overlay_shown, false) && same_scene()) UILoading::ShowLoading(false);
    }

    ui::Stage m_stage;
    const LateReply m_late;
    const std::function<std::int64_t()> m_player;
    const std::int64_t m_user;
    const Purposes m_purposes;
    request_purpose::number m_held = 0, m_reading = 0;
    bool m_tied_to_scene = false, m_busy = false, m_overlay_shown = false, m_landed = false, m_overdue = false;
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

WebCall& WebCall::one_at_a_time(request_purpose& purpose) {
    m_purposes.alone = &purpose;
    return *this;
}

WebCall& WebCall::newest_only(request_purpose& purpose) {
    m_purposes.newest = &purpose;
    return *this;
}

WebCall& WebCall::deadline(double seconds) {
    m_purposes.deadline_seconds = seconds;
    return *this;
}

WebCall& WebCall::drop_after_deadline() {
    m_purposes.drop_after_deadline = true;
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
    dispatch(owner,
             [reading = m_reading](const HttpResponse& response, Flight& flight) { reading.read(response, flight); });
}

void WebCall::send_raw(const Callback<const HttpResponse&>& on_response) {
    dispatch(on_response.target(),
             [on_response = on_response.retained()](const HttpResponse& response, Flight& flight) {
                 flight.apply();
                 on_response(response);
             });
}

void WebCall::dispatch(Ref* owner, std::function<void(const HttpResponse&, Flight&)> on_response) {
    const RefPtr<Flight> flight = construct<Flight>(owner, m_late, m_session.player, m_purposes);
    if (!flight->take_purposes()) {
        m_reading.show_hint(request_under_way_text);
        return m_on_finish();
    }
    flight->show_busy(m_busy, m_busy_text);

    // Retained by the request, so that a reply after the owner's end still finds it.
    const Callback<> on_finish = m_on_finish.retained();
    auto request = m_request;
    request.deadline_seconds = m_purposes.deadline_seconds;
    request.on_deadline = [flight, on_finish, reading = m_reading] {
        flight->pass_deadline([&] {
            on_finish();
            const auto& told = reading.no_response_hint;
            reading.show_hint(told.empty() && flight->was_waited_for() ? no_answer_in_time : told);
            reading.on_failure(WebFailure::no_answer);
        });
    };
    request.on_reply = [flight, on_finish, on_response = std::move(on_response),
                        owner = RefPtr<Ref>(owner)](const HttpResponse& response) {
        const bool finished = flight->is_overdue();
        flight->land([&] {
            if (!finished) on_finish();
            if (!flight->is_overtaken()) on_response(response, *flight);
        });
    };
    HttpClient::instance().send(std::move(request));
}

// After the deadline the player has been told already: a failure says nothing more.
void WebCall::Reading::read(const HttpResponse& response, Flight& flight) const {
    if (!response.answered()) return fail(WebFailure::no_answer, no_response_hint, flight);
    if (!response.succeeded) {
        return fail(WebFailure::no_answer,
                    class_tools::string_replace_key_with_integer(failed_hint, "{STATUS}", response.status), flight);
    }
    const auto root = json_value::parse(response.body);
    if (!root.valid()) return fail(WebFailure::not_json, not_json_hint, flight);

    if (!strict) return open_envelope(root, flight);
    if (!read_strictly(root, [&](const json_value& checked) { open_envelope(checked, flight); })) on_wrong_type();
}

void WebCall::Reading::open_envelope(const json_value& root, Flight& flight) const {
    const WebReply reply{hall::open_envelope(root, award_envelope ? envelope_names::award : envelope_names::usual),
                         root};
    if (reply.ok()) {
        flight.apply();
        return on_success(reply);
    }
    if (on_refusal) return on_refusal(reply);
    show_hint(award_envelope ? reply.message : reply.refusal_text());
}

void WebCall::Reading::fail(WebFailure failure, const std::string& hint, const Flight& flight) const {
    if (flight.is_overdue()) return;
    show_hint(hint);
    on_failure(failure);
}

}  // namespace hall
