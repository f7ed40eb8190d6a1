// Reads plans: one action a line, `#` starts a comment.
#include "plan.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct verb_form {
    const char *word;
    plan_verb verb;
    int numbers;
};

constexpr verb_form forms[] = {
    {"view", PLAN_VIEW, 2},
    {"beacon", PLAN_BEACON, 2},
    {"fence", PLAN_FENCE, 4},
    {"wait", PLAN_WAIT, 1},
};

}  // namespace

bool read_plan(const char *path, plan *p, char *err, int err_size)
{
    p->count = 0;
    std::FILE *f = std::fopen(path, "r");
    if (!f) {
        std::snprintf(err, err_size, "%s: cannot open", path);
        return false;
    }
    char text[256];
    int line = 0;
    bool ok = true;
    while (ok && std::fgets(text, sizeof text, f)) {
        line++;
        if (char *hash = std::strchr(text, '#'))
            *hash = '\0';
        // A word, then whole numbers only: a stray character is a typo worth reporting.
        const char *word = std::strtok(text, " \t\r\n");
        if (!word)
            continue;  // blank or comment
        int n[4] = {}, numbers = 0;
        bool numeric = true;
        while (const char *tok = std::strtok(nullptr, " \t\r\n")) {
            char *end;
            const long v = std::strtol(tok, &end, 10);
            numeric = numeric && *end == '\0';
            if (numbers < 4)
                n[numbers] = int(v);
            numbers++;
        }
        const verb_form *form = nullptr;
        for (const verb_form &v : forms)
            if (std::strcmp(v.word, word) == 0)
                form = &v;
        if (!form) {
            std::snprintf(err, err_size, "%s:%d: unknown action \"%s\"", path, line, word);
            ok = false;
        } else if (!numeric || numbers != form->numbers) {
            std::snprintf(err, err_size, "%s:%d: %s takes %d numbers", path, line, word, form->numbers);
            ok = false;
        } else if (form->verb == PLAN_WAIT && n[0] < 0) {
            std::snprintf(err, err_size, "%s:%d: cannot wait a negative time", path, line);
            ok = false;
        } else if (p->count == PLAN_MAX) {
            std::snprintf(err, err_size, "%s:%d: more than %d actions", path, line, PLAN_MAX);
            ok = false;
        } else {
            plan_action &a = p->actions[p->count++];
            a = plan_action{form->verb, n[0], n[1], n[2], n[3], n[0], line};
        }
    }
    std::fclose(f);
    return ok;
}
