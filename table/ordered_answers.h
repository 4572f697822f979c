#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace table {

// Answers questions on worker threads and hands the answers over in the order the questions were
// asked, each as soon as it and every one before it are answered: a reader that waits for one answer
// before it asks the next is never kept waiting. At most `window` questions are asked and not yet
// handed over, so memory does not grow with their number.
//
// What a question throws is rethrown by Finish in its turn: the answers before it are handed over,
// none after it, as one thread asking them in order would have stopped there.
template <typename Answer>
class OrderedAnswers {
public:
    using Question = std::function<Answer()>;
    // Takes each answer in order, on whichever thread; false stops the handing over for good.
    using Deliver = std::function<bool(Answer&)>;

    OrderedAnswers(std::size_t workers, std::size_t window, Deliver deliver)
        : window_(window), deliver_(std::move(deliver)), answers_(window) {
        for (std::size_t k = 0; k < workers; ++k) {
            try {
                workers_.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                if (k == 0) {
                    throw;
                }
                break;  // a system that gives no more threads gets the questions answered on those it gave
            }
        }
    }

    OrderedAnswers(const OrderedAnswers&) = delete;
    OrderedAnswers& operator=(const OrderedAnswers&) = delete;

    ~OrderedAnswers() {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        questionAsked_.notify_all();
        for (std::thread& worker : workers_) {
            worker.join();  // while what they use still exists
        }
    }

    // Waits while `window` questions are in flight; false once the handing over has stopped, when the
    // question is not asked.
    bool Ask(Question question) {
        std::unique_lock lock(mutex_);
        answerHandedOver_.wait(lock, [this] { return stopped_ || asked_ - handedOver_ < window_; });
        if (stopped_) {
            return false;
        }
        questions_.emplace_back(asked_++, std::move(question));
        lock.unlock();
        questionAsked_.notify_one();
        return true;
    }

    // Waits until every question asked is handed over or the handing over has stopped; rethrows what
    // the first question in order to throw threw. Returns whether every answer was handed over.
    bool Finish() {
        std::unique_lock lock(mutex_);
        answerHandedOver_.wait(lock, [this] { return stopped_ || handedOver_ == asked_; });
        if (thrown_) {
            std::rethrow_exception(std::exchange(thrown_, nullptr));
        }
        return !stopped_;
    }

private:
    using Outcome = std::variant<Answer, std::exception_ptr>;

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            questionAsked_.wait(lock, [this] { return closing_ || stopped_ || !questions_.empty(); });
            if (closing_ || stopped_) {
                return;
            }
            auto [number, question] = std::move(questions_.front());
            questions_.pop_front();
            lock.unlock();
            std::optional<Outcome> outcome;
            try {
                outcome.emplace(std::in_place_index<0>, question());
            } catch (...) {
                outcome.emplace(std::in_place_index<1>, std::current_exception());
            }
            lock.lock();
            answers_[number % window_] = std::move(outcome);
            HandOver(lock);
        }
    }

    // Hands over the answers that are next in order, one thread at a time: the one already doing it
    // takes the answers stored meanwhile too. Each is handed over without the lock, so that the
    // other workers store their answers and take new questions while a slow taker works.
    void HandOver(std::unique_lock<std::mutex>& lock) {
        if (handingOver_) {
            return;
        }
        handingOver_ = true;
        const std::size_t before = handedOver_;
        for (auto* next = &answers_[handedOver_ % window_]; !stopped_ && next->has_value();
             next = &answers_[handedOver_ % window_]) {
            Outcome outcome = std::move(**next);
            next->reset();
            if (auto* thrown = std::get_if<std::exception_ptr>(&outcome)) {
                thrown_ = *thrown;
                stopped_ = true;
                continue;
            }
            // The slot stays out of use until handedOver_ moves past it: Ask keeps within the window.
            lock.unlock();
            const bool taken = deliver_(std::get<Answer>(outcome));
            lock.lock();
            if (taken) {
                ++handedOver_;
            } else {
                stopped_ = true;
            }
        }
        handingOver_ = false;
        // The asker is woken once half the window is free, not for every answer, so that it asks in
        // bursts instead of trading places with the workers at each question.
        const std::size_t inFlight = asked_ - handedOver_;
        if (stopped_ || (handedOver_ != before && (inFlight == 0 || inFlight <= window_ / 2))) {
            answerHandedOver_.notify_all();
        }
    }

    const std::size_t window_;
    const Deliver deliver_;
    std::mutex mutex_;
    std::condition_variable questionAsked_;
    std::condition_variable answerHandedOver_;
    std::deque<std::pair<std::size_t, Question>> questions_;  // with their numbers, in order
    std::vector<std::optional<Outcome>> answers_;             // answer n at n % window_ until handed over
    std::size_t asked_ = 0;
    std::size_t handedOver_ = 0;
    bool stopped_ = false;
    bool handingOver_ = false;
    bool closing_ = false;
    std::exception_ptr thrown_;
    // std::thread, not std::jthread, which the page's C++ library lacks; the destructor joins them.
    std::vector<std::thread> workers_;
};

}  // namespace table
