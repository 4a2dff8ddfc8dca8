#pragma once

#include <string>
#include <string_view>
#include <vector>

// The store transactions already granted, kept in the preference store
// beside the grant they made (same flush), so a purchase the service
// delivers again, or twice, is confirmed without being granted again.
class PurchaseLedger {
public:
    static constexpr std::string_view Key = "IAP.GrantedTransactions";

    static bool Has(std::string_view transactionId);
    // Writes the id into the store (unflushed, like every model write); true
    // when it is there. Never throws: an id that cannot be written (not
    // UTF-8) or a refused write gives false, logged.
    static bool Add(std::string_view transactionId);
    static std::vector<std::string> All();
};
