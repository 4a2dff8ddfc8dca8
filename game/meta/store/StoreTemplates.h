#pragma once

namespace pk {
class TemplateRegistry;
}

// The store dialog, its row templates and the remove-ads offer.
namespace StoreTemplates {

void Register(pk::TemplateRegistry& templates);

} // namespace StoreTemplates
