// The daily tasks, whose progress is read from the ledger, and the members' daily awards. A day is one of UTC.

#include <algorithm>

#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

constexpr int in_progress = 1, reward_waiting = 2, done = 4;
constexpr int shop_kind = 100;

enum class Counts { logons, hands, wins, payments };

struct Step {
    int needed, gold, tickets;
};

// Claiming a step's reward brings up the next step.
struct Task {
    int id, kind;
    Counts counts;
    std::string picture, name, deed, unit, command;
    std::vector<Step> steps;
};

const std::vector<Task> tasks = {
    {1, 101, Counts::logons, "logon", "每日登录", "登录游戏", "次", "", {{1, 500, 0}}},
    {2,
     101,
     Counts::hands,
     "play",
     "经典21点对局",
     "在经典21点完成",
     "局",
     "enter:101",
     {{1, 1000, 2}, {5, 2000, 5}, {20, 8000, 20}}},
    {3, 101, Counts::wins, "win", "经典21点获胜", "在经典21点获胜", "局", "enter:101", {{3, 3000, 5}, {10, 10000, 20}}},
    {4, 102, Counts::hands, "quick", "闪电21点对局", "在闪电21点完成", "局", "enter:102", {{3, 1500, 3}}},
    {5, shop_kind, Counts::payments, "charge", "首次充值", "在商城充值", "次", "open:1", {{1, 5000, 10}}},
};

// A task as it stands for one player today.
class Standing {
public:
    Standing(Ledger& ledger, const User& user, const Task& task) : m_ledger(ledger), m_user(user), m_task(task) {}

    int status() const {
        if (steps_claimed() == m_task.steps.size()) return done;
        return progress() >= step().needed ? reward_waiting : in_progress;
    }

    Json::Value to_json() const {
        const auto [needed, gold, tickets] = step();
        const auto reward = std::to_string(gold) + "金币" + (tickets ? "\\n" + std::to_string(tickets) + "奖券" : "");
        return object({{"task_id", m_task.id},
                       {"task_logo_url", "tasks/" + m_task.picture + ".png"},
                       {"status", status()},
                       {"task_name", m_task.name},
                       {"task_desc", m_task.deed + std::to_string(needed) + m_task.unit + "即可领取奖励"},
                       {"curr_count", std::min(progress(), needed)},
                       {"complete_count", needed},
                       {"reward_name", reward},
                       {"task_url", m_task.command},
                       {"complete_kindid", m_task.kind},
                       {"units", m_task.unit}});
    }

    // Gives the "fundchange" list.
    Json::Value pay_reward() {
        const auto reward = step();
        Json::Value changes(Json::arrayValue);
        for (const auto& [fund, count] :
             {std::pair(fund_id::gold, reward.gold), {fund_id::award_ticket, reward.tickets}}) {
            if (count == 0) continue;
            m_ledger.add(m_user.id, fund, count);
            changes.append(object({{"fund_id", fund}, {"fund_count", count}}));
        }
        m_ledger.execute("insert into task_claims values(?, ?, ?)", {m_user.id, m_task.id, period()});
        return changes;
    }

private:
    // The first payment is rewarded only once.
    std::int64_t period() const { return m_task.counts == Counts::payments ? 0 : today(); }

    std::size_t steps_claimed() const {
        return m_ledger
            .query("select 1 from task_claims where user = ? and task = ? and day = ?",
                   {m_user.id, m_task.id, period()})
            .size();
    }

    Step step() const { return m_task.steps[std::min(steps_claimed(), m_task.steps.size() - 1)]; }

    int progress() const {
        if (m_task.counts == Counts::logons) return 1;
        if (m_task.counts == Counts::payments) return static_cast<int>(m_user.pay_count);
        const auto hands = m_ledger.query_one(
            "select count(*) as played, sum(change > 0) as won from hands where user = ? and game = ? and day = ? and "
            "not fled",
            {m_user.id, m_task.kind, today()});
        return hands->integer(m_task.counts == Counts::wins ? "won" : "played");
    }

    Ledger& m_ledger;
    const User m_user;
    const Task& m_task;
};

WebReply list_tasks(const WebRequest& request) {
    Json::Value list(Json::arrayValue);
    for (const auto& task : tasks) list.append(Standing(request.ledger, request.user(), task).to_json());
    return ok(list);
}

WebReply claim_task(const WebRequest& request) {
    const auto task = std::ranges::find(tasks, request.integer("task"), &Task::id);
    if (task == tasks.end()) throw Refusal{"没有这个任务"};
    Standing standing(request.ledger, request.user(), *task);
    if (standing.status() != reward_waiting)
        throw Refusal{standing.status() == done ? "奖励已经领取过了" : "任务尚未完成"};

    const auto changes = standing.pay_reward();
    return ok(object({{"havenext", standing.status() != done},
                      {"status", standing.status()},
                      {"nexttask", standing.to_json()},
                      {"fundchange", changes}}));
}

WebReply claim_vip_award(const WebRequest& request) {
    const int user_id = request.user().id, status = request.integer("type");
    const auto& vip = find_in(request.sandbox.config().common["vip_data"], "id", status);
    const auto running = request.ledger.statuses(user_id);
    if (vip.isNull() || !running.contains(status)) throw Refusal{"您还不是该等级的会员"};
    const int taken = fund_id::vip_award_taken(status - fund_id::vip_silver + 1);
    if (running.contains(taken)) throw Refusal{"今日的会员奖励已经领取过了"};

    request.ledger.add(user_id, fund_id::gold, vip["award"].asInt());
    request.ledger.set_status(user_id, taken, (today() + 1) * seconds_per_day);
    return ok();
}

void install(Sandbox& sandbox) {
    sandbox.ledger().execute("create table if not exists task_claims(user integer, task integer, day integer)");
    sandbox.web().add_for_user(url_id::task_list, "/task/list?type={TASKTYPE}", list_tasks);
    sandbox.web().add_for_user(url_id::task_award, "/task/claim?task={TASKID}", claim_task);
    sandbox.web().add_for_user(url_id::vip_award, "/task/vip?type={TYPE}", claim_vip_award);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
