/*
 * Drives GPIO lines through a plugin object behind IGpioPluginHost, which on Android is a Java
 * class reached by JNI. Setup picks the host, opens the class and starts it; configIODirection
 * then asks the plugin for a line index, and later output calls use that index instead of the
 * name. In the other direction, plugin messages enter a mutex-guarded queue shared by all
 * managers, and Update delivers them to scene objects by name. Outputs need an index and a
 * finished initIO, and are skipped without them.
 */
#include "hardware/HardwareRaspberry.h"

#include <deque>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"

#ifdef __ANDROID__
#include <jni.h>
#endif

namespace Kavro::Framework {
namespace {

using Arg = IGpioPluginHost::Arg;
using Result = IGpioPluginHost::Result;

constexpr const char* START_METHOD = "start";
constexpr const char* INSTANCE_METHOD = "getInstancePlugin";

// A function-local static is built on first use, so UseHost works whatever the order of static
// initialisation.
std::shared_ptr<IGpioPluginHost>& HostOverride() {
    static std::shared_ptr<IGpioPluginHost> host;
    return host;
}

// Plugin messages waiting for the main thread.
struct Message {
    std::string objectName, method, param;
};
// Guards Queue(); hold it for every access, because PluginMessage may run on a thread other than
// the one running Update.
std::mutex& QueueLock() {
    static std::mutex lock;
    return lock;
}
std::deque<Message>& Queue() {
    static std::deque<Message> queue;
    return queue;
}

#ifdef __ANDROID__
// Read by PlatformHost during Setup, so SetJavaVM has to run before a manager is created for that
// manager to get a JNI host.
JavaVM* g_javaVM = nullptr;

// The plugin's Java class reached through JNI; method signatures follow from
// the argument types and the result kind.
class JniPluginHost final : public IGpioPluginHost {
public:
    explicit JniPluginHost(JavaVM* vm) : vm_(vm) {}
    // Global references keep their Java objects alive until deleted, so both are released here,
    // through the environment of the destroying thread.
    ~JniPluginHost() override {
        if (JNIEnv* env = Env()) {
            if (instance_) env->DeleteGlobalRef(instance_);
            if (class_) env->DeleteGlobalRef(class_);
        }
    }

    bool OpenClass(const std::string& className) override {
        JNIEnv* env = Env();
        if (!env) return false;
        jclass local = env->FindClass(className.c_str());
        if (ClearException(env) || !local) return false;
        // FindClass yields a local reference, which is not valid beyond the current native call or
        // on other threads; the global one can be kept in the host.
        class_ = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        className_ = className;
        return class_ != nullptr;
    }

    std::optional<int> CallStatic(const std::string& method, const std::vector<Arg>& args, Result result) override {
        JNIEnv* env = Env();
        if (!env || !class_) return std::nullopt;
        jmethodID id = env->GetStaticMethodID(class_, method.c_str(), Signature(args, result).c_str());
        if (ClearException(env) || !id) return std::nullopt;
        std::vector<jvalue> values = Values(env, args);
        // Stays 0 for a void method, so a successful call still returns a value and an empty
        // optional means failure alone.
        int answer = 0;
        if (result == Result::Int) answer = env->CallStaticIntMethodA(class_, id, values.data());
        else env->CallStaticVoidMethodA(class_, id, values.data());
        // Releasing comes before the exception check, so the argument strings are freed on the
        // failure path too; JNI permits DeleteLocalRef while an exception is pending.
        Release(env, args, values);
        if (ClearException(env)) return std::nullopt;
        return answer;
    }

    bool GetInstance(const std::string& getter) override {
        JNIEnv* env = Env();
        if (!env || !class_) return false;
        // The previous instance is dropped first, so a failed getter leaves instance_ null and
        // CallInstance refuses to run on an outdated object.
        if (instance_) env->DeleteGlobalRef(instance_);
        instance_ = nullptr;
        // The getter must be declared to return the plugin class itself. For PLUGIN_CLASS the
        // signature is "()Leu/kavro/hardware/GpioPlugin;".
        const std::string signature = "()L" + className_ + ";";
        jmethodID id = env->GetStaticMethodID(class_, getter.c_str(), signature.c_str());
        if (ClearException(env) || !id) return false;
        jobject local = env->CallStaticObjectMethod(class_, id);
        if (ClearException(env) || !local) return false;
        instance_ = env->NewGlobalRef(local);
        env->DeleteLocalRef(local);
        return instance_ != nullptr;
    }

    std::optional<int> CallInstance(const std::string& method, const std::vector<Arg>& args, Result result) override {
        JNIEnv* env = Env();
        if (!env || !class_ || !instance_) return std::nullopt;
        jmethodID id = env->GetMethodID(class_, method.c_str(), Signature(args, result).c_str());
        if (ClearException(env) || !id) return std::nullopt;
        std::vector<jvalue> values = Values(env, args);
        int answer = 0;
        if (result == Result::Int) answer = env->CallIntMethodA(instance_, id, values.data());
        else env->CallVoidMethodA(instance_, id, values.data());
        Release(env, args, values);
        if (ClearException(env)) return std::nullopt;
        return answer;
    }

private:
    // Builds the JNI descriptor that selects the Java overload. An int and a bool with a void
    // result give "(IZ)V", as for setOutputValue; one string with an int result gives
    // "(Ljava/lang/String;)I", as for setInput. The Arg types passed must therefore match the Java
    // declaration exactly.
    static std::string Signature(const std::vector<Arg>& args, Result result) {
        std::string s = "(";
        for (const Arg& a : args) {
            if (std::holds_alternative<int>(a)) s += "I";
            else if (std::holds_alternative<bool>(a)) s += "Z";
            else s += "Ljava/lang/String;";
        }
        return s + (result == Result::Int ? ")I" : ")V");
    }
    static std::vector<jvalue> Values(JNIEnv* env, const std::vector<Arg>& args) {
        std::vector<jvalue> values(args.size() + 1);  // never empty: data() is valid
        for (size_t i = 0; i < args.size(); ++i) {
            if (const int* n = std::get_if<int>(&args[i])) values[i].i = *n;
            else if (const bool* b = std::get_if<bool>(&args[i])) values[i].z = *b ? JNI_TRUE : JNI_FALSE;
            else values[i].l = env->NewStringUTF(std::get<std::string>(args[i]).c_str());
        }
        return values;
    }
    // Only string arguments created a local reference in Values; the test on args matters because
    // jvalue is a union, and reading .l of an int entry would give a meaningless pointer.
    static void Release(JNIEnv* env, const std::vector<Arg>& args, const std::vector<jvalue>& values) {
        for (size_t i = 0; i < args.size(); ++i)
            if (std::holds_alternative<std::string>(args[i]) && values[i].l) env->DeleteLocalRef(values[i].l);
    }
    // jni.h flavours differ in AttachCurrentThread's first parameter.
    template <class VM>
    static jint AttachThread(VM* vm, JNIEnv** env) {
        // This has to be a template: only there does if constexpr leave the branch that does not
        // fit the present jni.h uninstantiated.
        if constexpr (requires { vm->AttachCurrentThread(env, nullptr); }) return vm->AttachCurrentThread(env, nullptr);
        else return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
    }
    JNIEnv* Env() const {
        if (!vm_) return nullptr;
        JNIEnv* env = nullptr;
        // A JNIEnv belongs to one thread, so it is asked for on each use rather than stored; a
        // thread the VM does not know yet is attached first.
        if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
        return AttachThread(vm_, &env) == JNI_OK ? env : nullptr;
    }
    // True means an exception was pending and the call before it failed. It must be cleared before
    // further work, since most JNI functions may not be called with one pending.
    static bool ClearException(JNIEnv* env) {
        if (!env->ExceptionCheck()) return false;
        env->ExceptionClear();
        return true;
    }

    JavaVM* vm_ = nullptr;
    jclass class_ = nullptr;
    jobject instance_ = nullptr;
    // Kept from OpenClass for the return type in GetInstance's signature.
    std::string className_;
};
#endif

std::shared_ptr<IGpioPluginHost> PlatformHost() {
#ifdef __ANDROID__
    if (g_javaVM) return std::make_shared<JniPluginHost>(g_javaVM);
#endif
    return nullptr;
}

}  // namespace

HardwareRaspberry::HardwareRaspberry() = default;
HardwareRaspberry::~HardwareRaspberry() = default;

void HardwareRaspberry::SetJavaVM([[maybe_unused]] void* javaVM) {
#ifdef __ANDROID__
    g_javaVM = static_cast<JavaVM*>(javaVM);
#endif
}

// Affects later Setup calls only; an existing manager keeps the host it already shares.
void HardwareRaspberry::UseHost(std::shared_ptr<IGpioPluginHost> host) { HostOverride() = std::move(host); }

void HardwareRaspberry::PluginMessage(const std::string& objectName, const std::string& method, const std::string& param) {
    std::lock_guard<std::mutex> hold(QueueLock());
    Queue().push_back({objectName, method, param});
}

void HardwareRaspberry::Setup() {
    HardwareManager::Setup();
    host_ = HostOverride() ? HostOverride() : PlatformHost();
    // CallPlugin relies on open_ implying a non-null host_, which this expression guarantees.
    open_ = host_ && host_->OpenClass(PLUGIN_CLASS);
    // A missing host is the normal desktop case and stays silent; a host that lacks the class is
    // worth a warning.
    if (host_ && !open_) {
        DLog::warning(logEnable, objectName + ": classe del plugin GPIO non trovata: " + PLUGIN_CLASS);
        return;
    }
    if (open_ && !host_->CallStatic(START_METHOD, {objectName}, Result::Void))
        DLog::warning(logEnable, objectName + ": chiamata al plugin GPIO fallita: " + START_METHOD);
}

void HardwareRaspberry::Update() {
    HardwareManager::Update();
    std::deque<Message> due;
    {
        std::lock_guard<std::mutex> hold(QueueLock());
        // The swap empties the shared queue in one short step, and delivery runs without the lock.
        // A handler that causes another PluginMessage would otherwise block on the same mutex; its
        // message now waits for a later Update.
        due.swap(Queue());
    }
    for (const Message& m : due) {
        // Only the two input entry points may be reached from the plugin.
        if (m.method != "eventIOLow" && m.method != "eventIOHigh") {
            DLog::warning(logEnable, objectName + ": messaggio del plugin GPIO rifiutato: " + m.method);
            continue;
        }
        // The target comes from the message, not from this manager, because whichever manager
        // updates first takes the messages of all.
        Engine::GameObject* target = Engine::GameObject::Find(m.objectName);
        if (!target || !Engine::Callback::InvokeFirst(target, m.method, Engine::CallArg::String(m.param)))
            DLog::warning(logEnable, objectName + ": destinatario del plugin GPIO non trovato: " + m.objectName);
    }
}

// An empty answer means the call did not happen or failed. A closed plugin gives it silently,
// while a failed getter or method is logged.
std::optional<int> HardwareRaspberry::CallPlugin(const std::string& method, const std::vector<Arg>& args, Result result) {
    if (!open_) return std::nullopt;
    std::optional<int> answer;
    if (host_->GetInstance(INSTANCE_METHOD)) answer = host_->CallInstance(method, args, result);
    if (!answer) DLog::warning(logEnable, objectName + ": chiamata al plugin GPIO fallita: " + method);
    return answer;
}

void HardwareRaspberry::configIODirection(const std::string& gpioname, bool IsInput, bool activeLevel) {
    // Tested before the base call, which resets initDone. Blinks and pulses of the old
    // configuration are stopped and their indices dropped, so none writes to a line that is being
    // declared anew.
    if (initDone) {
        StopAllRoutines();
        indices_.clear();
    }
    HardwareManager::configIODirection(gpioname, IsInput, activeLevel);
    // Erased first so that a failed redeclaration leaves the line without an index instead of with
    // its former one.
    indices_.erase(gpioname);
    if (std::optional<int> index = CallPlugin(IsInput ? "setInput" : "setOutput", {gpioname}, Result::Int))
        indices_[gpioname] = *index;
}

void HardwareRaspberry::initIO() {
    // With nothing declared, initDone stays false and the plugin is not called, so lines can still
    // be declared and initIO called again.
    if (mappedGpio.empty()) return;
    if (initDone) {
        DLog::warning(logEnable, objectName + ": ATTENZIONE Chiamata doppia a initIO !");
        return;
    }
    HardwareManager::initIO();
    CallPlugin("initIO", {}, Result::Void);
}

int HardwareRaspberry::convertGpioToPin(const std::string& gpioname) { return GpioToPin(RASPBERRY_HEADER, gpioname); }

std::string HardwareRaspberry::convertPinToGpio(int pin) { return PinToGpio(RASPBERRY_HEADER, pin); }

int HardwareRaspberry::LineIndex(const std::string& gpioname) const {
    auto it = indices_.find(gpioname);
    return it == indices_.end() ? -1 : it->second;
}

void HardwareRaspberry::setIOValue(const std::string& gpioname, bool isActive) {
    const GPIO* gpio = FindGpio(gpioname);
    const int index = LineIndex(gpioname);
    // A negative index covers both a line the plugin never answered for and one it answered with a
    // negative number.
    if (!initDone || !gpio || index < 0) return;
    // Turns the logical state into a raw level: isActive true on an active-low line sends false,
    // on an active-high line true.
    CallPlugin("setOutputValue", {index, gpio->isActiveLow() ? !isActive : isActive}, Result::Void);
}

void HardwareRaspberry::setIOValueForTime(const std::string& gpioname, bool isActive, float sec) {
    // Checked up front so that no routine is started for a line that cannot be driven; both writes
    // of Pulse then pass through setIOValue and its inversion.
    if (!initDone || LineIndex(gpioname) < 0) return;
    HardwareManager::setIOValueForTime(gpioname, isActive, sec);
}

void HardwareRaspberry::blink(const std::string& gpioname) { StartRoutine(Blink(gpioname)); }

Engine::Routine HardwareRaspberry::Blink(std::string gpioname) {
    bool level = false;
    while (initDone) {
        // Looked up again on every round, so the routine ends once the line loses its index. The
        // level is sent raw, without active-level inversion: low first, high 0.5 s later, then low
        // again.
        const int index = LineIndex(gpioname);
        if (index < 0) co_return;
        CallPlugin("setOutputValue", {index, level}, Result::Void);
        level = !level;
        co_await Engine::WaitSeconds{BLINK_PERIOD};
    }
}

ENGINE_COMPONENT(HardwareRaspberry) { t.Base<HardwareManager>(); }

}  // namespace Kavro::Framework

#ifdef __ANDROID__
// The plugin's native entry point for input changes:
//   static native void sendMessage(String objectName, String method, String param);
extern "C" JNIEXPORT void JNICALL Java_eu_kavro_hardware_GpioPlugin_sendMessage(JNIEnv* env, jclass, jstring objectName,
                                                                               jstring method, jstring param) {
    // Copies the characters before releasing them, since the pointer is invalid afterwards; a null
    // Java string becomes an empty one.
    auto text = [env](jstring s) {
        if (!s) return std::string();
        const char* chars = env->GetStringUTFChars(s, nullptr);
        std::string out = chars ? chars : "";
        if (chars) env->ReleaseStringUTFChars(s, chars);
        return out;
    };
    // Only queues the message, so the plugin's calling thread never runs scene code.
    Kavro::Framework::HardwareRaspberry::PluginMessage(text(objectName), text(method), text(param));
}
#endif
