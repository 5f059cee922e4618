/*
 * mraabridge: the native GPIO library that HardwareLinux loads at run time,
 * built on libgpiod (the Linux GPIO character device, /dev/gpiochipN).
 *
 *   int initInput(int pin);                   request the pin's line as input
 *   int initOutput(int pin);                  request it as output, low
 *   int setOutputValue(int pin, bool value);  drive a requested output
 *   int getInputValue(int pin);               the level, 0 or 1; -1 on failure
 *
 * The first three answer 0 on success and -1 on failure. `pin` is the pin
 * of the 40-pin header (1..40). A pin is found as a line by name:
 *   - MRAABRIDGE_PINMAP names a text file of "PIN LINE-NAME" lines ('#'
 *     starts a comment) that maps header pins to line names;
 *   - otherwise the pin's line is "GPIO<n>", n being the Broadcom number of
 *     that pin on a Raspberry Pi header (pin 11 is "GPIO17"), as the
 *     Raspberry Pi kernels name their lines.
 * The line is looked up on the chip MRAABRIDGE_CHIP (a name such as
 * "gpiochip0", a path, a label or a number) when that is set, otherwise on
 * every chip. A line is never guessed by position: a pin whose name is not
 * found fails.
 */
#include <gpiod.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MRAABRIDGE_API __attribute__((visibility("default")))
#define HEADER_PINS 40
#define NAME_SIZE 64

static const char CONSUMER[] = "mraabridge";

/* Broadcom line of each header pin of a Raspberry Pi (index pin - 1); -1 for
 * power, ground and the reserved ID EEPROM pins. */
static const int RASPBERRY_LINES[HEADER_PINS] = {
    -1, -1, 2,  -1, 3,  -1, 4,  14, -1, 15, 17, 18, 27, -1, 22, 23, -1, 24, 10, -1,
    9,  25, 11, 8,  -1, 7,  -1, -1, 5,  -1, 6,  12, 13, -1, 19, 16, 26, 20, -1, 21,
};

struct pin_state {
    struct gpiod_chip *chip;  /* the chip the line belongs to (owned) */
    struct gpiod_line *line;  /* requested line, or NULL */
    bool output;
};

static struct pin_state pins[HEADER_PINS + 1];

/* The line name of a header pin from the MRAABRIDGE_PINMAP file; false when
 * the file does not list it. */
static bool mapped_name(int pin, char *name, size_t size) {
    const char *path = getenv("MRAABRIDGE_PINMAP");
    if (!path || !*path) return false;
    FILE *file = fopen(path, "r");
    if (!file) return false;
    char text[256];
    bool found = false;
    while (!found && fgets(text, sizeof text, file)) {
        char *hash = strchr(text, '#');
        if (hash) *hash = '\0';
        int listed = 0;
        char line_name[NAME_SIZE];
        if (sscanf(text, "%d %63s", &listed, line_name) == 2 && listed == pin) {
            snprintf(name, size, "%s", line_name);
            found = true;
        }
    }
    fclose(file);
    return found;
}

static bool line_name(int pin, char *name, size_t size) {
    if (getenv("MRAABRIDGE_PINMAP")) return mapped_name(pin, name, size);
    const int bcm = RASPBERRY_LINES[pin - 1];
    if (bcm < 0) return false;
    snprintf(name, size, "GPIO%d", bcm);
    return true;
}

static void release(struct pin_state *state) {
    if (state->line) gpiod_line_release(state->line);
    if (state->chip) gpiod_chip_close(state->chip);
    state->line = NULL;
    state->chip = NULL;
}

static int request(int pin, bool output) {
    if (pin < 1 || pin > HEADER_PINS) return -1;
    struct pin_state *state = &pins[pin];
    release(state);
    char name[NAME_SIZE];
    if (!line_name(pin, name, sizeof name)) return -1;
    struct gpiod_line *line = NULL;
    const char *chip_name = getenv("MRAABRIDGE_CHIP");
    if (chip_name && *chip_name) {
        state->chip = gpiod_chip_open_lookup(chip_name);
        if (!state->chip) return -1;
        line = gpiod_chip_find_line(state->chip, name);
    } else {
        line = gpiod_line_find(name);
        if (line) state->chip = gpiod_line_get_chip(line);
    }
    if (!line) {
        release(state);
        return -1;
    }
    const int answer = output ? gpiod_line_request_output(line, CONSUMER, 0) : gpiod_line_request_input(line, CONSUMER);
    if (answer != 0) {
        release(state);
        return -1;
    }
    state->line = line;
    state->output = output;
    return 0;
}

MRAABRIDGE_API int initInput(int pin) { return request(pin, false); }

MRAABRIDGE_API int initOutput(int pin) { return request(pin, true); }

MRAABRIDGE_API int setOutputValue(int pin, bool value) {
    if (pin < 1 || pin > HEADER_PINS || !pins[pin].line || !pins[pin].output) return -1;
    return gpiod_line_set_value(pins[pin].line, value ? 1 : 0) == 0 ? 0 : -1;
}

MRAABRIDGE_API int getInputValue(int pin) {
    if (pin < 1 || pin > HEADER_PINS || !pins[pin].line) return -1;
    const int value = gpiod_line_get_value(pins[pin].line);
    return value < 0 ? -1 : value;
}

/* Lines are given back when the library is unloaded. */
__attribute__((destructor)) static void release_all(void) {
    for (int pin = 1; pin <= HEADER_PINS; ++pin) release(&pins[pin]);
}
