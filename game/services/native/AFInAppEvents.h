/*
 * Holds names as compile-time text and does nothing by itself. One namespace has the names of
 * events, the other the keys of the values sent along with an event; a sender picks one from the
 * first and any number from the second. The constants are inline, so the header can be included in
 * many sources without duplicate definitions. They are string views over literals, so they need no
 * set-up at start, but a std::string has to be built from them explicitly.
 */
#pragma once

#include <string_view>

// AppsFlyer's published in-app event and parameter names. The game sends its own
// event names; these stay available for events that follow the standard ones.
namespace AFInAppEventType {
// The text on the right is what identifies an event. Renaming a constant is harmless once its
// users follow, but changing its text makes AppsFlyer see a different event, separate from the
// data already collected.
inline constexpr std::string_view LEVEL_ACHIEVED = "af_level_achieved";
inline constexpr std::string_view ADD_PAYMENT_INFO = "af_add_payment_info";
inline constexpr std::string_view ADD_TO_CART = "af_add_to_cart";
// The text writes "wishlist" as one word although the constant has WISH_LIST, so these texts
// cannot be derived from the constant names.
inline constexpr std::string_view ADD_TO_WISH_LIST = "af_add_to_wishlist";
inline constexpr std::string_view COMPLETE_REGISTRATION = "af_complete_registration";
inline constexpr std::string_view TUTORIAL_COMPLETION = "af_tutorial_completion";
inline constexpr std::string_view INITIATED_CHECKOUT = "af_initiated_checkout";
inline constexpr std::string_view PURCHASE = "af_purchase";
inline constexpr std::string_view RATE = "af_rate";
inline constexpr std::string_view SEARCH = "af_search";
// Singular in the constant, plural in the text: "af_spent_credits".
inline constexpr std::string_view SPENT_CREDIT = "af_spent_credits";
inline constexpr std::string_view ACHIEVEMENT_UNLOCKED = "af_achievement_unlocked";
inline constexpr std::string_view CONTENT_VIEW = "af_content_view";
inline constexpr std::string_view TRAVEL_BOOKING = "af_travel_booking";
inline constexpr std::string_view SHARE = "af_share";
inline constexpr std::string_view INVITE = "af_invite";
inline constexpr std::string_view LOGIN = "af_login";
inline constexpr std::string_view RE_ENGAGE = "af_re_engage";
inline constexpr std::string_view UPDATE = "af_update";
inline constexpr std::string_view OPENED_FROM_PUSH_NOTIFICATION = "af_opened_from_push_notification";
inline constexpr std::string_view LOCATION_CHANGED = "af_location_changed";
inline constexpr std::string_view LOCATION_COORDINATES = "af_location_coordinates";
// The parameter namespace has an ORDER_ID with the same text. Keep the namespace in front: with
// using directives for both, the bare name is ambiguous and does not compile.
inline constexpr std::string_view ORDER_ID = "af_order_id";
inline constexpr std::string_view CUSTOMER_SEGMENT = "af_customer_segment";
inline constexpr std::string_view LIST_VIEW = "af_list_view";
inline constexpr std::string_view SUBSCRIBE = "af_subscribe";
inline constexpr std::string_view START_TRIAL = "af_start_trial";
inline constexpr std::string_view AD_CLICK = "af_ad_click";
inline constexpr std::string_view AD_VIEW = "af_ad_view";
} // namespace AFInAppEventType

namespace AFInAppEventParameterName {
// From here on the names are keys inside an event, not events. AppsFlyer takes a key it does not
// know as a custom one, so a misspelt key raises no error and its value just turns up under
// another name.
inline constexpr std::string_view ACHIEVEMENT_ID = "af_achievement_id";
inline constexpr std::string_view LEVEL = "af_level";
inline constexpr std::string_view SCORE = "af_score";
inline constexpr std::string_view SUCCESS = "af_success";
// Describes the price of an item and is not counted as income; REVENUE is the key for that.
inline constexpr std::string_view PRICE = "af_price";
inline constexpr std::string_view CONTENT_TYPE = "af_content_type";
inline constexpr std::string_view CONTENT_ID = "af_content_id";
inline constexpr std::string_view CONTENT_LIST = "af_content_list";
// Gives the currency of the amount in REVENUE as a three-letter code such as "EUR". AppsFlyer
// assumes US dollars when it is absent, so an amount of 5 euros sent without it is counted as 5
// dollars.
inline constexpr std::string_view CURRENCY = "af_currency";
inline constexpr std::string_view QUANTITY = "af_quantity";
inline constexpr std::string_view REGISTRATION_METHOD = "af_registration_method";
inline constexpr std::string_view PAYMENT_INFO_AVAILABLE = "af_payment_info_available";
// Gives RATING_VALUE its scale: a 4 reads differently against a maximum of 5 than against 10.
inline constexpr std::string_view MAX_RATING_VALUE = "af_max_rating_value";
inline constexpr std::string_view RATING_VALUE = "af_rating_value";
inline constexpr std::string_view SEARCH_STRING = "af_search_string";
inline constexpr std::string_view DATE_A = "af_date_a";
inline constexpr std::string_view DATE_B = "af_date_b";
inline constexpr std::string_view DESTINATION_A = "af_destination_a";
inline constexpr std::string_view DESTINATION_B = "af_destination_b";
inline constexpr std::string_view DESCRIPTION = "af_description";
// In capitals the name is a legal identifier; the lower-case word is a C++ keyword.
inline constexpr std::string_view CLASS = "af_class";
inline constexpr std::string_view EVENT_START = "af_event_start";
inline constexpr std::string_view EVENT_END = "af_event_end";
// Latitude and longitude are shortened to "lat" and "long"; the common short form "lng" would be a
// different key.
inline constexpr std::string_view LAT = "af_lat";
inline constexpr std::string_view LONG = "af_long";
inline constexpr std::string_view CUSTOMER_USER_ID = "af_customer_user_id";
inline constexpr std::string_view VALIDATED = "af_validated";
// The amount AppsFlyer adds up as revenue for the event, so it should be sent once per payment;
// the same amount on two events counts twice.
inline constexpr std::string_view REVENUE = "af_revenue";
inline constexpr std::string_view PROJECTED_REVENUE = "af_projected_revenue";
inline constexpr std::string_view RECEIPT_ID = "af_receipt_id";
inline constexpr std::string_view TUTORIAL_ID = "af_tutorial_id";
inline constexpr std::string_view VIRTUAL_CURRENCY_NAME = "af_virtual_currency_name";
inline constexpr std::string_view DEEP_LINK = "af_deep_link";
inline constexpr std::string_view OLD_VERSION = "af_old_version";
inline constexpr std::string_view NEW_VERSION = "af_new_version";
inline constexpr std::string_view REVIEW_TEXT = "af_review_text";
inline constexpr std::string_view COUPON_CODE = "af_coupon_code";
// Ten free slots, numbered from 1 to 10 with no slot 0. Their meaning is whatever the sender gives
// them, so one slot should keep one meaning within an event.
inline constexpr std::string_view PARAM_1 = "af_param_1";
inline constexpr std::string_view PARAM_2 = "af_param_2";
inline constexpr std::string_view PARAM_3 = "af_param_3";
inline constexpr std::string_view PARAM_4 = "af_param_4";
inline constexpr std::string_view PARAM_5 = "af_param_5";
inline constexpr std::string_view PARAM_6 = "af_param_6";
inline constexpr std::string_view PARAM_7 = "af_param_7";
inline constexpr std::string_view PARAM_8 = "af_param_8";
inline constexpr std::string_view PARAM_9 = "af_param_9";
inline constexpr std::string_view PARAM_10 = "af_param_10";
// The first word picks the leg of the trip, the second the moment in it. The two arrival dates
// that complete the set stand a few lines below.
inline constexpr std::string_view DEPARTING_DEPARTURE_DATE = "af_departing_departure_date";
inline constexpr std::string_view RETURNING_DEPARTURE_DATE = "af_returning_departure_date";
inline constexpr std::string_view DESTINATION_LIST = "af_destination_list";
inline constexpr std::string_view CITY = "af_city";
inline constexpr std::string_view REGION = "af_region";
inline constexpr std::string_view COUNTRY = "af_country";
inline constexpr std::string_view DEPARTING_ARRIVAL_DATE = "af_departing_arrival_date";
inline constexpr std::string_view RETURNING_ARRIVAL_DATE = "af_returning_arrival_date";
inline constexpr std::string_view SUGGESTED_DESTINATIONS = "af_suggested_destinations";
inline constexpr std::string_view TRAVEL_START = "af_travel_start";
inline constexpr std::string_view TRAVEL_END = "af_travel_end";
inline constexpr std::string_view NUM_ADULTS = "af_num_adults";
inline constexpr std::string_view NUM_CHILDREN = "af_num_children";
inline constexpr std::string_view NUM_INFANTS = "af_num_infants";
inline constexpr std::string_view SUGGESTED_HOTELS = "af_suggested_hotels";
inline constexpr std::string_view USER_SCORE = "af_user_score";
inline constexpr std::string_view HOTEL_SCORE = "af_hotel_score";
// A separate key from CURRENCY, and no replacement for it: REVENUE is read together with
// "af_currency".
inline constexpr std::string_view PURCHASE_CURRENCY = "af_purchase_currency";
inline constexpr std::string_view PREFERRED_STAR_RATINGS = "af_preferred_star_ratings";
inline constexpr std::string_view PREFERRED_PRICE_RANGE = "af_preferred_price_range";
inline constexpr std::string_view PREFERRED_NEIGHBORHOODS = "af_preferred_neighborhoods";
inline constexpr std::string_view PREFERRED_NUM_STOPS = "af_preferred_num_stops";
// The five ad revenue keys share the prefix "af_adrev_". The network name and the mediated network
// name are separate keys, so filling one does not fill the other.
inline constexpr std::string_view ADREV_AD_TYPE = "af_adrev_ad_type";
inline constexpr std::string_view ADREV_NETWORK_NAME = "af_adrev_network_name";
inline constexpr std::string_view ADREV_PLACEMENT_ID = "af_adrev_placement_id";
inline constexpr std::string_view ADREV_AD_SIZE = "af_adrev_ad_size";
inline constexpr std::string_view ADREV_MEDIATED_NETWORK_NAME = "af_adrev_mediated_network_name";
// This text is also the beginning of "af_content_type", "af_content_id" and "af_content_list", so
// keys must be compared whole and not by prefix.
inline constexpr std::string_view CONTENT = "af_content";
inline constexpr std::string_view ORDER_ID = "af_order_id";
// Likewise the beginning of "af_date_a" and "af_date_b".
inline constexpr std::string_view DATE = "af_date";
} // namespace AFInAppEventParameterName

// Facebook's own constants: none are used.
namespace FBInAppConstant {}
