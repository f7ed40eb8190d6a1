# Allegro 4.4.3.1 for the browser: its portable core and C drawing code, and our port beside it,
# compiled with emcc into one static library. Run by tools/web/build-allegro:
#   make -f allegro.mk ALLEGRO=<unpacked and patched source> OUT=<folder>
# Objects are remade only when their source or a header they include changed.
PORT := $(dir $(lastword $(MAKEFILE_LIST)))
CORE := $(shell sed -n '/^set(ALLEGRO_SRC_FILES/,/)/p;/^set(ALLEGRO_SRC_C_FILES/,/)/p' \
          $(ALLEGRO)/cmake/FileList.cmake | grep -o 'src/[a-z0-9/]*\.c')
PORT_SOURCES := $(wildcard $(PORT)src/*.c)
OBJECTS := $(CORE:src/%.c=$(OUT)/obj/core/%.o) $(PORT_SOURCES:$(PORT)src/%.c=$(OUT)/obj/web/%.o)
CFLAGS := -O2 -DALLEGRO_SRC -DALLEGRO_STATICLINK -I$(PORT)include -I$(ALLEGRO)/include -MMD -MP

$(OUT)/lib/liballeg.a: $(OBJECTS)
	@mkdir -p $(@D)
	rm -f $@.new && emar rcs $@.new $^ && mv $@.new $@

# The library's own warnings are its own business.
$(OUT)/obj/core/%.o: $(ALLEGRO)/src/%.c
	@mkdir -p $(@D)
	emcc $(CFLAGS) -w -c $< -o $@

$(OUT)/obj/web/%.o: $(PORT)src/%.c
	@mkdir -p $(@D)
	emcc $(CFLAGS) -Wall -Wextra -Wno-missing-field-initializers -c $< -o $@

-include $(OBJECTS:.o=.d)
