/*
 * Turns touch and key events that arrive at any moment into a picture that holds still for a whole
 * frame. The feed calls only append to queues in one shared InputState. BeginFrame then drains
 * those queues in arrival order, updates the contacts and held keys, and copies the contacts into
 * the list the touch getters read. An event that would give a contact or key a second transition
 * in one frame goes back into the queue for the next BeginFrame, so a fast tap is never lost.
 */
#include "engine/input/Input.h"
#include "engine/core/RuntimeResets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>

namespace Engine {
namespace {

// Num9 must stay the last enumerator: the key arrays have this size, and KeyIndex rejects a key
// placed after it.
constexpr int KeyCount = static_cast<int>(KeyCode::Num9) + 1;

struct RawTouchEvent {
    Input::RawTouch kind;
    int64_t platformId;
    float x;
    float yFromTop;
};

struct RawKeyEvent {
    KeyCode key;
    bool down;
};

// A contact the platform reported down and that has not been removed yet.
struct Contact {
    int64_t platformId;
    Touch touch;
};

struct InputState {
    std::deque<RawTouchEvent> touchQueue;
    std::deque<RawKeyEvent> keyQueue;
    std::vector<Contact> contacts;  // in the order they began
    std::vector<Touch> frameTouches;
    std::array<bool, KeyCount> held{};
    std::array<bool, KeyCount> wentDown{};
    std::array<bool, KeyCount> wentUp{};
    bool hasLastTap = false;
    double lastTapTime = 0;
    Vec2 lastTapPosition{0};
    int lastTapCount = 0;
};

// The function-local static is built on first use, so it is ready even for a caller that runs
// during static initialisation.
InputState& State() {
    static InputState s;
    return s;
}

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Returns -1 for None (value 0) and for values outside the enum, so callers must test the result
// before indexing.
int KeyIndex(KeyCode key) {
    int index = static_cast<int>(key);
    return (index > 0 && index < KeyCount) ? index : -1;
}

// Lowest non-negative id not used by any contact still in the list.
int AllocateFingerId(const std::vector<Contact>& contacts) {
    // Ended contacts stay in the list until the next BeginFrame and still hold their ids. If
    // finger 0 lifts while 1 is down, a finger landing in that same frame gets 2, not 0.
    for (int id = 0;; ++id) {
        if (id == Input::MouseFingerId) continue;
        bool used = std::any_of(contacts.begin(), contacts.end(),
                                [id](const Contact& c) { return c.touch.fingerId == id; });
        if (!used) return id;
    }
}

Contact* FindActive(std::vector<Contact>& contacts, int64_t platformId) {
    for (Contact& c : contacts) {
        if (c.platformId == platformId && !IsFinished(c.touch.phase)) return &c;
    }
    return nullptr;
}

// Adds to the delta instead of replacing it, because several events can move a contact in one
// frame: x going 10, 14, 11 gives +4 - 3 = +1. The phase then stays Moved even if the contact
// returns to its starting point.
void MoveContact(Touch& touch, Vec2 position) {
    if (position == touch.position) return;
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
}

void ApplyTouchEvents(InputState& s, double timeSeconds, int screenHeightPixels) {
    std::vector<int64_t> blocked;  // contacts that already had their transition this frame
    std::deque<RawTouchEvent> deferred;
    auto isBlocked = [&blocked](int64_t id) { return std::find(blocked.begin(), blocked.end(), id) != blocked.end(); };

    // Once an id is blocked, all its later events are deferred too, which keeps their order. Down,
    // Up, Down queued together becomes Began, Ended and Began over three frames, while other
    // contacts carry on without delay.
    for (const RawTouchEvent& ev : s.touchQueue) {
        if (isBlocked(ev.platformId)) {
            deferred.push_back(ev);
            continue;
        }
        // With a height of 1080, a y of 100 from the top becomes 980. A deferred event is flipped
        // with the height of the frame that applies it.
        Vec2 position(ev.x, static_cast<float>(screenHeightPixels) - ev.yFromTop);
        Contact* contact = FindActive(s.contacts, ev.platformId);
        switch (ev.kind) {
            case Input::RawTouch::Down: {
                if (contact) {
                    MoveContact(contact->touch, position);
                    break;
                }
                Touch touch;
                touch.fingerId = ev.platformId == Input::MouseFingerId ? Input::MouseFingerId
                                                                       : AllocateFingerId(s.contacts);
                touch.position = position;
                touch.deltaPosition = Vec2(0);
                touch.phase = TouchPhase::Began;
                touch.tapCount = 1;
                // Times are those of the frames that applied the events, not of their arrival. The
                // 1e-9 absorbs rounding in the subtraction, so a gap of exactly 0.3 still counts.
                // Quick taps in one place report 1, 2, 3 and so on.
                if (s.hasLastTap && timeSeconds - s.lastTapTime <= Input::MultiTapSeconds + 1e-9 &&
                    glm::distance(position, s.lastTapPosition) <= Input::MultiTapPixels) {
                    touch.tapCount = s.lastTapCount + 1;
                }
                s.contacts.push_back({ev.platformId, touch});
                blocked.push_back(ev.platformId);
                break;
            }
            case Input::RawTouch::Move:
                if (contact) MoveContact(contact->touch, position);
                break;
            case Input::RawTouch::Up:
                if (!contact) break;
                // The release can carry a new position, so its last step still enters this frame's
                // delta.
                MoveContact(contact->touch, position);
                contact->touch.phase = TouchPhase::Ended;
                // Any lifted contact can start or extend a tap chain, however long it was held or
                // far it travelled.
                s.hasLastTap = true;
                s.lastTapTime = timeSeconds;
                s.lastTapPosition = contact->touch.position;
                s.lastTapCount = contact->touch.tapCount;
                blocked.push_back(ev.platformId);
                break;
            case Input::RawTouch::Cancel:
                if (!contact) break;
                contact->touch.phase = TouchPhase::Canceled;
                s.hasLastTap = false;
                blocked.push_back(ev.platformId);
                break;
        }
    }
    // Swapped only after the loop, which is still iterating over touchQueue until then.
    s.touchQueue.swap(deferred);
}

void ApplyKeyEvents(InputState& s) {
    std::array<bool, KeyCount> blocked{};
    std::deque<RawKeyEvent> deferred;
    for (const RawKeyEvent& ev : s.keyQueue) {
        int k = KeyIndex(ev.key);
        // k cannot be negative here, since FeedKey refuses keys without an index.
        if (blocked[k]) {
            deferred.push_back(ev);
            continue;
        }
        // Only a real change of held sets an edge and blocks the key. An auto-repeat press matches
        // neither branch, so it does not delay the release queued behind it.
        if (ev.down && !s.held[k]) {
            s.held[k] = true;
            s.wentDown[k] = true;
            blocked[k] = true;
        } else if (!ev.down && s.held[k]) {
            s.held[k] = false;
            s.wentUp[k] = true;
            blocked[k] = true;
        }
    }
    s.keyQueue.swap(deferred);
}

}  // namespace

void Input::FeedTouch(RawTouch kind, int64_t platformFingerId, float xPixels, float yPixelsFromTop) {
    InputState& s = State();
    // Consecutive moves of one finger collapse into the last one: only the
    // final position matters, and the queue stays small between frames.
    if (kind == RawTouch::Move) {
        // Searches from the newest event back, passing over other fingers, so interleaved moves of
        // two fingers still collapse to one each.
        for (auto it = s.touchQueue.rbegin(); it != s.touchQueue.rend(); ++it) {
            if (it->platformId != platformFingerId) continue;
            if (it->kind == RawTouch::Move) {
                it->x = xPixels;
                it->yFromTop = yPixelsFromTop;
                return;
            }
            // A Down, Up or Cancel of this finger ends the search: merging past it would rewrite
            // the path of an earlier contact or shift the point of release.
            break;
        }
    }
    s.touchQueue.push_back({kind, platformFingerId, xPixels, yPixelsFromTop});
}

void Input::FeedKey(KeyCode key, bool down) {
    if (KeyIndex(key) < 0) return;
    State().keyQueue.push_back({key, down});
}

void Input::BeginFrame(double timeSeconds, int screenHeightPixels) {
    InputState& s = State();
    // Finished contacts must go before the reset below, which would otherwise turn them back into
    // live Stationary ones.
    std::erase_if(s.contacts, [](const Contact& c) { return IsFinished(c.touch.phase); });
    for (Contact& c : s.contacts) {
        c.touch.phase = TouchPhase::Stationary;
        c.touch.deltaPosition = Vec2(0);
    }
    ApplyTouchEvents(s, timeSeconds, screenHeightPixels);
    s.frameTouches.clear();
    for (const Contact& c : s.contacts) s.frameTouches.push_back(c.touch);

    // Edges last one frame and are wiped before the queue is applied; held is left alone because
    // it carries over.
    s.wentDown.fill(false);
    s.wentUp.fill(false);
    ApplyKeyEvents(s);
}

int Input::TouchCount() { return static_cast<int>(State().frameTouches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().frameTouches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return State().frameTouches; }

bool Input::GetKey(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && State().held[k];
}

bool Input::GetKeyDown(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && State().wentDown[k];
}

bool Input::GetKeyUp(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && State().wentUp[k];
}

// Held keys and live touches vanish without a GetKeyUp edge or an Ended phase.
void Input::Clear() { State() = InputState{}; }

namespace {
[[maybe_unused]] const bool g_resetRegistered = (RuntimeResets::Add("input", RuntimeResets::kServices, [] { Input::Clear(); }), true);
}  // namespace

KeyCode Input::KeyFromName(const std::string& name) {
    std::string n = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Relies on A to Z being contiguous in KeyCode: "c" gives A + 2, which is C. The digits below
    // depend on Num0 to Num9 in the same way.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (n[0] - '0'));
    static const std::pair<const char*, KeyCode> named[] = {
        {"escape", KeyCode::Escape}, {"back", KeyCode::Escape}, {"return", KeyCode::Return}, {"space", KeyCode::Space},
        {"backspace", KeyCode::Backspace}, {"up", KeyCode::Up}, {"down", KeyCode::Down}, {"left", KeyCode::Left},
        {"right", KeyCode::Right}, {"f1", KeyCode::F1}, {"f2", KeyCode::F2}, {"f3", KeyCode::F3}, {"f4", KeyCode::F4},
        {"f5", KeyCode::F5}, {"f6", KeyCode::F6}, {"f7", KeyCode::F7}, {"f11", KeyCode::F11},
    };
    for (const auto& [text, key] : named)
        if (n == text) return key;
    return KeyCode::None;
}

}  // namespace Engine
