// Reads plans: one action a line, `#` starts a comment.
#include "plan.h"

#include "textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct verb_form {
    const char *word;
    plan_verb verb;
    int numbers;
    long lowest, highest;  // every number of the action
};

constexpr verb_form forms[] = {
    {"view", PLAN_VIEW, 2, PLAN_CELL_MIN, PLAN_CELL_MAX},
    {"beacon", PLAN_BEACON, 2, PLAN_CELL_MIN, PLAN_CELL_MAX},
    {"fence", PLAN_FENCE, 4, PLAN_CELL_MIN, PLAN_CELL_MAX},
    {"wait", PLAN_WAIT, 1, 0, PLAN_SECONDS_MAX},
};

// Digits, with a sign or without: a whole number, whatever its size.
bool whole_number(const char *text)
{
    if (*text == '+' || *text == '-')
        text++;
    return *text && std::strspn(text, "0123456789") == std::strlen(text);
}

// One line's action, or false with the reason in err; `line` is cut up on the way.
bool parse_action(char *line, const char *where, plan *p, int line_number, char *err, int err_size)
{
    if (char *hash = std::strchr(line, '#'))
        *hash = '\0';
    // A word, then whole numbers only: a stray character is a typo worth reporting.
    const char *word = std::strtok(line, " \t\r\n");
    if (!word)
        return true;  // blank or comment
    // "idea" before an action marks it as one that carries the level's idea.
    const bool idea = std::strcmp(word, "idea") == 0;
    if (idea && !(word = std::strtok(nullptr, " \t\r\n"))) {
        std::snprintf(err, err_size, "%s: idea takes an action", where);
        return false;
    }
    const verb_form *form = nullptr;
    for (const verb_form &v : forms)
        if (std::strcmp(v.word, word) == 0)
            form = &v;
    if (!form) {
        std::snprintf(err, err_size, "%s: unknown action \"%s\"", where, word);
        return false;
    }
    long n[4] = {};
    int numbers = 0;
    bool numeric = true, in_range = true;
    while (const char *tok = std::strtok(nullptr, " \t\r\n")) {
        long v;
        if (!whole_number(tok))
            numeric = false;
        else if (!read_number(tok, form->lowest, form->highest, &v))
            in_range = false;
        else if (numbers < 4)
            n[numbers] = v;
        numbers++;
    }
    if (!numeric || numbers != form->numbers) {
        std::snprintf(err, err_size, "%s: %s takes %d number%s", where, word, form->numbers,
                      form->numbers == 1 ? "" : "s");
        return false;
    }
    if (!in_range) {
        std::snprintf(err, err_size, "%s: %s takes numbers from %ld to %ld", where, word, form->lowest,
                      form->highest);
        return false;
    }
    if (p->count == PLAN_MAX) {
        std::snprintf(err, err_size, "%s: more than %d actions", where, PLAN_MAX);
        return false;
    }
    plan_action &a = p->actions[p->count++];
    a = plan_action{form->verb, int(n[0]), int(n[1]), int(n[2]), int(n[3]), int(n[0]), line_number, idea};
    return true;
}

}  // namespace

void drop_idea(plan *p)
{
    p->count = int(std::remove_if(p->actions, p->actions + p->count, [](const plan_action &a) { return a.idea; }) -
                   p->actions);
}

bool read_number(const char *text, long lowest, long highest, long *value)
{
    char *end;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || v < lowest || v > highest)
        return false;
    *value = v;
    return true;
}

bool read_plan(const char *path, plan *p, char *err, int err_size)
{
    p->count = 0;
    // The whole text, however long its lines: a long comment is fine, and a long mistake is
    // reported at its line.
    std::string text;
    if (!read_small_text(path, PLAN_MAX_BYTES, "a plan", text, err, std::size_t(err_size)))
        return false;
    int line_number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        at = end + 1;
        char where[320];
        std::snprintf(where, sizeof where, "%s:%d", path, ++line_number);
        if (!parse_action(line.data(), where, p, line_number, err, err_size))
            return false;
    }
    return true;
}
