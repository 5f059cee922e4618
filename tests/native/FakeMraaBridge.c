/*
 * A stand-in for the native GPIO library, for the tests of HardwareLinux:
 * the same four functions over 40 pins in memory, plus controls the tests
 * reach with dlsym on the same library:
 *   fakeMraaReset()                      forget everything
 *   fakeMraaSetAnswer(function, answer)  make initInput, initOutput or
 *                                        setOutputValue answer `answer`
 *   fakeMraaSetInput(pin, level)         what getInputValue(pin) answers
 *   fakeMraaCalls()                      the calls so far, one per line:
 *                                        "initOutput 11", "setOutputValue 11 1"
 */
#include <stdbool.h>
#include <stdio.h>
#include <string.h>

#define API __attribute__((visibility("default")))

static int answers[3];
static int inputs[41];
static char calls[8192];

static void record(const char *text) {
    const size_t used = strlen(calls);
    if (used + strlen(text) + 2 < sizeof calls) {
        strcat(calls, text);
        strcat(calls, "\n");
    }
}

static int answer_slot(const char *function) {
    if (strcmp(function, "initInput") == 0) return 0;
    if (strcmp(function, "initOutput") == 0) return 1;
    if (strcmp(function, "setOutputValue") == 0) return 2;
    return -1;
}

API void fakeMraaReset(void) {
    memset(answers, 0, sizeof answers);
    memset(inputs, 0, sizeof inputs);
    calls[0] = '\0';
}

API void fakeMraaSetAnswer(const char *function, int answer) {
    const int slot = answer_slot(function);
    if (slot >= 0) answers[slot] = answer;
}

API void fakeMraaSetInput(int pin, int level) {
    if (pin >= 0 && pin <= 40) inputs[pin] = level;
}

API const char *fakeMraaCalls(void) { return calls; }

API int initInput(int pin) {
    char text[64];
    snprintf(text, sizeof text, "initInput %d", pin);
    record(text);
    return answers[0];
}

API int initOutput(int pin) {
    char text[64];
    snprintf(text, sizeof text, "initOutput %d", pin);
    record(text);
    return answers[1];
}

API int setOutputValue(int pin, bool value) {
    char text[64];
    snprintf(text, sizeof text, "setOutputValue %d %d", pin, value ? 1 : 0);
    record(text);
    return answers[2];
}

API int getInputValue(int pin) {
    char text[64];
    snprintf(text, sizeof text, "getInputValue %d", pin);
    record(text);
    return pin >= 0 && pin <= 40 ? inputs[pin] : -1;
}
