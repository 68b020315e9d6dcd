# Build settings that end up inside the program. The cipher strings below are the
# only place where their default values live: tools/mkwordlist enciphers the word list
# with them and the program deciphers it with them, so a build that changes one gets a
# matching resource. Override with -DLEXIGRIL_KEY_STRING=... and friends.

set(LEXIGRIL_KEY_STRING "qvmzrkotlbeuhsan" CACHE STRING
    "Key string of the word list cipher (16 lower-case ASCII letters)")
set(LEXIGRIL_IV_STRING "wofjdkeplxnqbtrzya" CACHE STRING
    "IV string of the word list cipher (18 lower-case ASCII letters)")
set(LEXIGRIL_KEY_PADDING "KQZMVWRHTLPXANBEUYDSOC" CACHE STRING
    "Completes a key string shorter than 16 characters (22 upper-case ASCII letters)")
set(LEXIGRIL_DEFAULT_IV "hzxqmtbnrwvlyacfuodsjegikpqrtnmv" CACHE STRING
    "IV used until one is set (32 lower-case ASCII letters)")
set(LEXIGRIL_WEB_SITE "https://lexigril.example.org/" CACHE STRING
    "Address of the maker's web site, shown and opened by the main dialog")
set(LEXIGRIL_APP_ID "org.example.lexigril.Lexigril" CACHE STRING
    "Reverse-DNS id of the application: desktop entry, metainfo and icon names, and the id the dialog reports")

function(_lexigril_check_setting name regex what)
  if(NOT "${${name}}" MATCHES "${regex}")
    message(FATAL_ERROR "${name} must be ${what}; got \"${${name}}\"")
  endif()
endfunction()
_lexigril_check_setting(LEXIGRIL_KEY_STRING "^[a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z]$"
                        "16 lower-case ASCII letters")
_lexigril_check_setting(LEXIGRIL_IV_STRING "^[a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z]$"
                        "18 lower-case ASCII letters")
_lexigril_check_setting(LEXIGRIL_KEY_PADDING "^[A-Z]+$" "22 upper-case ASCII letters")
_lexigril_check_setting(LEXIGRIL_DEFAULT_IV "^[a-z]+$" "32 lower-case ASCII letters")
string(LENGTH "${LEXIGRIL_KEY_PADDING}" _len)
if(NOT _len EQUAL 22)
  message(FATAL_ERROR "LEXIGRIL_KEY_PADDING must be 22 upper-case ASCII letters")
endif()
string(LENGTH "${LEXIGRIL_DEFAULT_IV}" _len)
if(NOT _len EQUAL 32)
  message(FATAL_ERROR "LEXIGRIL_DEFAULT_IV must be 32 lower-case ASCII letters")
endif()
if(NOT LEXIGRIL_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_-]*(\\.[A-Za-z][A-Za-z0-9_-]*)+$")
  message(FATAL_ERROR "LEXIGRIL_APP_ID must be a reverse-DNS id such as org.example.lexigril.Lexigril")
endif()
if(NOT LEXIGRIL_WEB_SITE MATCHES "^https?://[^\"\\\\ ]+$")
  message(FATAL_ERROR "LEXIGRIL_WEB_SITE must be an http(s) address without blanks or quotes")
endif()
