# Address and undefined-behaviour sanitizers for every target when KORVO_SANITIZE is on.
if(KORVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
