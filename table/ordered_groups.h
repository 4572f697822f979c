#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "table/ordered_answers.h"

namespace table {

// Answers items on worker threads and hands the answers over one at a time in the order the items
// were added. Items that are added together go to a thread together, up to a group's count or bytes,
// so that handing them over costs little beside answering them; a few groups per thread are in flight
// at most, so that memory does not grow with the count of items. With one job, or where the system
// gives no thread, each item is answered and handed over as it is added, on the caller's thread.
//
// What answering an item or handing over its answer throws is rethrown by Finish: every answer before
// it is handed over, none after it, as one thread going through the items in order would stop there.
template <typename Item, typename Answer>
class OrderedGroups {
public:
    static constexpr std::size_t kMostGroupItems = 64;

    // Called on any thread, for several items at once.
    using Answerer = std::function<Answer(Item&)>;
    // Called for each answer in order, one at a time; false stops the handing over for good.
    using Deliver = std::function<bool(Answer&)>;

    // `mostGroupItems` 1 suits items that each take long, such as a whole scan: an answer then waits
    // for no other item, and a reader that leaves is noticed after a few items, not a few groups.
    OrderedGroups(std::size_t jobs, Answerer answer, Deliver deliver, std::size_t mostGroupItems = kMostGroupItems)
        : answer_(std::move(answer)), deliver_(std::move(deliver)), mostGroupItems_(mostGroupItems) {
        if (jobs > 1) {
            try {
                workers_.emplace(jobs, jobs * kGroupsInFlightPerJob, [this](Group& group) { return HandOver(group); });
            } catch (const std::system_error&) {
                // No thread to spare: the items are answered on this one.
            }
        }
    }

    // Adds an item of `bytes` bytes, answered and handed over in its turn; false once the handing over
    // has stopped, when the item is dropped.
    bool Add(Item item, std::size_t bytes) {
        if (stopped_) {
            return false;
        }
        if (!workers_) {
            try {
                Answer answer = answer_(item);
                stopped_ = !deliver_(answer);
            } catch (...) {
                thrown_ = std::current_exception();
                stopped_ = true;
            }
            return !stopped_;
        }
        group_.push_back(std::move(item));
        groupBytes_ += bytes;
        return (group_.size() < mostGroupItems_ && groupBytes_ < kMostGroupBytes) || Send();
    }

    // Hands the items added so far to the threads, as a reader that waits for their answers before it
    // gives more needs; false once the handing over has stopped.
    bool Send() {
        if (!workers_ || group_.empty()) {
            return !stopped_;
        }
        groupBytes_ = 0;
        stopped_ = !workers_->Ask([this, items = std::exchange(group_, {})]() mutable { return AnswerGroup(items); });
        return !stopped_;
    }

    // Waits until every item added is answered and its answer handed over, or the handing over has
    // stopped; rethrows what stopped it. Returns whether every answer was handed over.
    bool Finish() {
        if (workers_ && Send()) {
            stopped_ = !workers_->Finish();
        }
        if (thrown_) {
            std::rethrow_exception(std::exchange(thrown_, nullptr));
        }
        return !stopped_;
    }

private:
    static constexpr std::size_t kMostGroupBytes = std::size_t{1} << 16;
    // Enough groups to keep every thread busy while the handing over waits for a slow item.
    static constexpr std::size_t kGroupsInFlightPerJob = 4;

    // The answers to a group's items, and what the item after the last of them threw.
    struct Group {
        std::vector<Answer> answers;
        std::exception_ptr thrown;
    };

    // Answers the items in order up to the first that throws, as one thread answering them would stop there.
    Group AnswerGroup(std::vector<Item>& items) const {
        Group group;
        try {
            for (Item& item : items) {
                group.answers.push_back(answer_(item));
            }
        } catch (...) {
            group.thrown = std::current_exception();
        }
        return group;
    }

    // On whichever thread, one at a time; what it finds thrown is read by Finish once the workers stop.
    bool HandOver(Group& group) {
        try {
            for (Answer& answer : group.answers) {
                if (!deliver_(answer)) {
                    return false;
                }
            }
        } catch (...) {
            thrown_ = std::current_exception();
            return false;
        }
        thrown_ = group.thrown;
        return thrown_ == nullptr;
    }

    const Answerer answer_;
    const Deliver deliver_;
    const std::size_t mostGroupItems_;
    std::vector<Item> group_;  // added and not yet sent
    std::size_t groupBytes_ = 0;
    bool stopped_ = false;
    std::exception_ptr thrown_;
    std::optional<OrderedAnswers<Group>> workers_;  // last, so that they are gone before what they use
};

}  // namespace table
