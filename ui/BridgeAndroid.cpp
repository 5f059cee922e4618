/*
 * Answers bridge requests on Android through an IAndroidHost, with the base class answers as
 * fallback. Start picks the host and attaches it; from then on CheckInternetConnection may query
 * it. The JNI host is compiled only for Android and needs SetJavaVM to have run before Start.
 * Opening pages does not involve the host: it goes through the engine platform layer after a URL
 * check.
 */
#include "ui/BridgeAndroid.h"

#include "engine/platform/Platform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "ui/IAndroidHost.h"

#ifdef __ANDROID__
#include <jni.h>
#endif

namespace Kavro::Framework {
namespace {

void* g_javaVM = nullptr;

#ifdef __ANDROID__
// The host activity reached through JNI: the class is looked up once and
// kept as a global reference (the `ajc` handle).
class JniActivityHost final : public IAndroidHost {
public:
    explicit JniActivityHost(JavaVM* vm) : vm_(vm) {}
    ~JniActivityHost() override {
        if (activityClass_)
            if (JNIEnv* env = Env()) env->DeleteGlobalRef(activityClass_);
    }

    // Succeeds only when both the class and its status method are found. Each lookup can leave a
    // Java exception pending, which is cleared before further JNI calls.
    bool Attach() override {
        JNIEnv* env = Env();
        if (!env) return false;
        jclass local = env->FindClass(BridgeAndroid::HOST_ACTIVITY_CLASS);
        if (ClearException(env) || !local) return false;
        // A local reference ends with the native call that made it; the global one stays valid
        // across calls and threads, until the destructor deletes it.
        activityClass_ = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        if (!activityClass_) return false;
        // "()I" is the JNI signature for no arguments and an int result.
        connectionStatus_ = env->GetStaticMethodID(activityClass_, BridgeAndroid::CONNECTION_STATUS_METHOD, "()I");
        if (ClearException(env) || !connectionStatus_) {
            connectionStatus_ = nullptr;
            return false;
        }
        return true;
    }

    // An empty result means the status could not be read, which keeps a failed call distinct from
    // every real status value.
    std::optional<int> GetConnectionStatus() override {
        JNIEnv* env = Env();
        if (!env || !activityClass_ || !connectionStatus_) return std::nullopt;
        const jint status = env->CallStaticIntMethod(activityClass_, connectionStatus_);
        if (ClearException(env)) return std::nullopt;
        return static_cast<int>(status);
    }

private:
    // jni.h flavours differ in AttachCurrentThread's first parameter.
    template <class VM>
    static jint AttachThread(VM* vm, JNIEnv** env) {
        // The requires test picks the form that compiles: JNIEnv** is passed directly where
        // accepted, otherwise cast to void**.
        if constexpr (requires { vm->AttachCurrentThread(env, nullptr); }) return vm->AttachCurrentThread(env, nullptr);
        else return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
    }
    // A JNIEnv is valid only on its own thread, so it is fetched for each use and never stored. A
    // thread unknown to the VM is attached first.
    JNIEnv* Env() const {
        if (!vm_) return nullptr;
        JNIEnv* env = nullptr;
        if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
        return AttachThread(vm_, &env) == JNI_OK ? env : nullptr;
    }
    static bool ClearException(JNIEnv* env) {
        // True means an exception was pending and the preceding call's result must not be used.
        if (!env->ExceptionCheck()) return false;
        env->ExceptionClear();
        return true;
    }

    JavaVM* vm_ = nullptr;
    jclass activityClass_ = nullptr;
    jmethodID connectionStatus_ = nullptr;
};
#endif

std::shared_ptr<IAndroidHost> PlatformHost() {
#ifdef __ANDROID__
    if (g_javaVM) return std::make_shared<JniActivityHost>(static_cast<JavaVM*>(g_javaVM));
#endif
    return nullptr;
}

void OpenWithSystem(const std::string& url) {
    if (!Engine::Platform::IsAllowedURL(url)) {
        DLog::warning("Bridge: indirizzo rifiutato (solo http e https): " + url);
        return;
    }
    Engine::Platform::OpenURL(url);
}

}  // namespace

BridgeAndroid::BridgeAndroid() = default;
BridgeAndroid::~BridgeAndroid() = default;

void BridgeAndroid::SetJavaVM(void* javaVM) { g_javaVM = javaVM; }

void BridgeAndroid::SetHost(std::shared_ptr<IAndroidHost> host) {
    host_ = std::move(host);
    // Attachment belongs to the previous host. Only Start attaches, so a custom host should be set
    // before it.
    attached_ = false;
}

void BridgeAndroid::Start() {
    Bridge::Start();
    // A host set earlier takes precedence over the JNI one. PlatformHost gives null without a Java
    // VM, and the base answers then apply with no warning.
    if (!host_) host_ = PlatformHost();
    attached_ = host_ && host_->Attach();
    if (host_ && !attached_)
        DLog::warning(std::string("BridgeAndroid: classe dell'activity non trovata: ") + HOST_ACTIVITY_CLASS);
}

void BridgeAndroid::ShowStoreView(const std::string& url) { OpenWithSystem(url); }
void BridgeAndroid::ShowUrl(const std::string& url) { OpenWithSystem(url); }

bool BridgeAndroid::CheckInternetConnection() {
    if (!host_ || !attached_) return Bridge::CheckInternetConnection();
    const std::optional<int> status = host_->GetConnectionStatus();
    if (!status) return Bridge::CheckInternetConnection();
    // Status 0 is online and any other value offline: 0 gives true, 1 gives false, while an
    // unreadable status has already returned the base answer, true.
    return *status == 0;
}

ENGINE_COMPONENT(BridgeAndroid) { t.Base<Bridge>(); }

}  // namespace Kavro::Framework
