#pragma once
// Masking of secrets in console text.
//
// The values of the keys "sig", "app_key", "userpassword" and "access_token" become "***"
// wherever the key stands as a word followed by "=" or ":" (optionally quoted and spaced):
// URL queries and fragments ("&sig=123" -> "&sig=***"), form bodies, JSON
// ("\"access_token\":\"abc\"" -> "\"access_token\":\"***\"") and the property-list form of
// dictionaries ("\"access_token\" = abc;"). Keys match in any case; the key itself stays.
// Each given secret value is masked wherever it appears, also in its escaped URL and form
// forms.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string maskSecrets(std::string_view text, const std::vector<std::string>& secretValues = {});

}  // namespace platform
