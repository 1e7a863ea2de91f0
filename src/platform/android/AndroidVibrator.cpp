/*
 * Drives the phone's vibration through JNI; outside Android it compiles to nothing. Each request
 * gets the JNI environment, has EnsureHandles find and cache the Java objects, then looks up the
 * Java method by name and signature and calls it. If the handles can't be had, the request does
 * nothing, or answers false, and a later one tries again.
 */
#ifdef __ANDROID__
#include "platform/android/AndroidVibrator.h"

#include <SDL.h>
#include <SDL_system.h>

namespace {
// The length of the platform's own short buzz.
constexpr jlong DEFAULT_BUZZ_MS = 400;

JNIEnv* Env() {
    // A JNIEnv belongs to one thread, so it is fetched for each request instead of being cached
    // with the handles.
    return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

// A Java exception must not stay pending: the next JNI call would abort the app.
bool Cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
} // namespace

// A set _vibrator means that setup finished, since it and _context are stored only after both
// lookups succeed. A failed attempt keeps the class and activity already found, and the next call
// resumes from there.
bool AndroidVibrator::EnsureHandles(JNIEnv* env) {
    if (_vibrator) return true;
    if (!env) return false;
    if (!_playerClass) {
        jclass local = env->FindClass("org/libsdl/app/SDLActivity");
        if (Cleared(env) || !local) return false;
        // Local references end with the native call that made them, so whatever outlives this
        // function is held by a global one.
        _playerClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    if (!_currentActivity) {
        // SDL's own look-up of the running activity (its class keeps it in a static field).
        jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
        if (!activity) return false;
        _currentActivity = env->NewGlobalRef(activity);
        env->DeleteLocalRef(activity);
    }
    jclass activityClass = env->GetObjectClass(_currentActivity);
    jmethodID getService =
        env->GetMethodID(activityClass, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    jmethodID getContext =
        env->GetMethodID(activityClass, "getApplicationContext", "()Landroid/content/Context;");
    env->DeleteLocalRef(activityClass);
    if (Cleared(env) || !getService || !getContext) return false;
    jstring name = env->NewStringUTF("vibrator");
    jobject vibrator = env->CallObjectMethod(_currentActivity, getService, name);
    env->DeleteLocalRef(name);
    jobject context = env->CallObjectMethod(_currentActivity, getContext);
    if (Cleared(env) || !vibrator || !context) return false;
    _vibrator = env->NewGlobalRef(vibrator);
    _context = env->NewGlobalRef(context);
    env->DeleteLocalRef(vibrator);
    env->DeleteLocalRef(context);
    return true;
}

void AndroidVibrator::VibrateDefault() {
    Vibrate(DEFAULT_BUZZ_MS);
}

void AndroidVibrator::Vibrate(int64_t milliseconds) {
    JNIEnv* env = Env();
    if (!EnsureHandles(env)) return;
    jclass cls = env->GetObjectClass(_vibrator);
    // The signature picks the overload: (J)V takes one Java long, ([JI)V below takes a long array
    // and an int.
    jmethodID vibrate = env->GetMethodID(cls, "vibrate", "(J)V");
    env->DeleteLocalRef(cls);
    // Cleared comes first because a failed lookup returns null and also leaves an exception
    // pending.
    if (!Cleared(env) && vibrate) env->CallVoidMethod(_vibrator, vibrate, static_cast<jlong>(milliseconds));
    Cleared(env);
}

// For example, {0, 100, 50, 200} with repeat -1 starts at once, buzzes 100 ms, pauses 50, buzzes
// 200 and stops; with repeat 0 it loops until cancelled.
void AndroidVibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    JNIEnv* env = Env();
    if (!EnsureHandles(env)) return;
    jlongArray array = env->NewLongArray(static_cast<jsize>(pattern.size()));
    if (!array) return;
    std::vector<jlong> values(pattern.begin(), pattern.end());
    env->SetLongArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    jclass cls = env->GetObjectClass(_vibrator);
    jmethodID vibrate = env->GetMethodID(cls, "vibrate", "([JI)V");
    env->DeleteLocalRef(cls);
    if (!Cleared(env) && vibrate) env->CallVoidMethod(_vibrator, vibrate, array, static_cast<jint>(repeat));
    Cleared(env);
    env->DeleteLocalRef(array);
}

// Asks the service reached through the application context, not the cached _vibrator, and takes
// the service's name from Android's own constant. A failed step answers false.
bool AndroidVibrator::HasVibrator() {
    JNIEnv* env = Env();
    if (!EnsureHandles(env)) return false;
    jclass contextClass = env->FindClass("android/content/Context");
    if (Cleared(env) || !contextClass) return false;
    jfieldID field = env->GetStaticFieldID(contextClass, "VIBRATOR_SERVICE", "Ljava/lang/String;");
    jobject serviceName = field ? env->GetStaticObjectField(contextClass, field) : nullptr;
    jclass ctxCls = env->GetObjectClass(_context);
    jmethodID getService =
        env->GetMethodID(ctxCls, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    env->DeleteLocalRef(ctxCls);
    env->DeleteLocalRef(contextClass);
    if (Cleared(env) || !serviceName || !getService) return false;
    jobject service = env->CallObjectMethod(_context, getService, serviceName);
    env->DeleteLocalRef(serviceName);
    if (Cleared(env) || !service) return false;
    jclass serviceClass = env->GetObjectClass(service);
    jmethodID has = env->GetMethodID(serviceClass, "hasVibrator", "()Z");
    env->DeleteLocalRef(serviceClass);
    // The short circuit keeps the Java call from running after a failed lookup; the Cleared that
    // follows handles an exception from the call itself.
    bool answer = !Cleared(env) && has && env->CallBooleanMethod(service, has);
    Cleared(env);
    env->DeleteLocalRef(service);
    return answer;
}

void AndroidVibrator::Cancel() {
    JNIEnv* env = Env();
    if (!EnsureHandles(env)) return;
    jclass cls = env->GetObjectClass(_vibrator);
    jmethodID cancel = env->GetMethodID(cls, "cancel", "()V");
    env->DeleteLocalRef(cls);
    if (!Cleared(env) && cancel) env->CallVoidMethod(_vibrator, cancel);
    Cleared(env);
}
#endif
